#pragma once
// The kill harness: copies of the program (self, in "run" mode) editing one database,
// killed with SIGKILL at random instants, each kill followed by a fresh copy's open and check
// ("check" mode). Prints the tally; 0 when every check found tree, tables and files agreeing.

#include <string>
#include <sys/types.h>
#include <vector>

int RunKillHarness(const char* self, int kills, unsigned seed);

// What the harnesses share.

// A copy of the program, self with args, its standard output a pipe to us.
struct Child {
    pid_t pid = -1;
    int out = -1; // its standard output
};
Child Spawn(const char* self, const std::vector<std::string>& args);
// Waits for the child's end; its wait status.
int Finish(Child& child);

// A machine root (a fresh one unless VKWIN_ROOT names one) with the program's DB.BIN, the
// annex sources of the commands and a new database in `database`.
bool PrepareMachine(const char* database);
// The machine root removed, if PrepareMachine made it.
void RemoveMadeRoot();

// The program started in a copy on dir, as the harnesses' copies run it.
void OpenProgram(const std::string& dir);
