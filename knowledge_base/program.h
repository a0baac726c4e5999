#pragma once
// The program block of VELKARO.

// Creates the forms that live for the whole run, in their fixed order (the main window first,
// whose creation does the start-up work).
void CreateForms();
// Frees them again, the main window last: at the end of the run, while the toolkit is whole,
// and between the starts of the program in one test.
void FreeForms();
// The whole run: single-instance guard, application title and help file, the forms, the
// splash window freed, the message loop. Yields the exit code.
int RunVelkaro();
