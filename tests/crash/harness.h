#pragma once
// The kill harness: copies of the program (self, in "run" mode) editing one database,
// killed with SIGKILL at random instants, each kill followed by a fresh copy's open and check
// ("check" mode). Prints the tally; 0 when every check found tree, tables and files agreeing.

int RunKillHarness(const char* self, int kills, unsigned seed);
