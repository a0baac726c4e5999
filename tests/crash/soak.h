#pragma once
// The soak: several copies of the program (self, in "soak-copy" mode) run random commands of
// every kind on one database for a while. Each copy logs every step it committed (the counter,
// what the command meant to do and the tree it left); at the end each one refreshes and
// compares its tree with the tree rebuilt from the tables. The judge then replays the steps in
// counter order: each must be one step after the one before, change the tree exactly as its
// command meant to and nothing else, and the last must be the tables' tree. A message box or
// exception other than the record-locked error of the lock wait fails the soak, and so does a
// copy that makes no progress for a minute. Prints the figures; 0 when nothing failed.

int RunSoak(const char* self, int copies, int seconds, unsigned seed);

// One copy of the soak, run by RunSoak.
int RunSoakCopy(const char* dir, unsigned seed, const char* run, const char* log);
