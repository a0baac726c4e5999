// A second copy for the multi-process tests; it shares the test's machine root (VKWIN_ROOT).
//   dbe_worker hold <db> <ms>        edit the ENVIRNMT row, say "editing", wait, say
//                                    "releasing <steady clock ms>", cancel
//   dbe_worker insert <db> <n> <tag> append n topics titled tag + number

#include "dbe/dbtables.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    std::string command = argv[1];
    try {
        TTable t(nullptr);
        t.SetDatabaseName(argv[2]);
        if (command == "hold") {
            t.SetTableName("ENVIRNMT");
            t.Open();
            t.Edit();
            std::cout << "editing" << std::endl;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
            // The steady clock is the machine's, so the test can compare it with its own.
            std::cout << "releasing "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count()
                      << std::endl;
            t.Cancel();
        } else if (command == "insert" && argc == 5) {
            // Two copies appending in tight loops take the lock by turns only by luck, and on a
            // loaded machine one may wait longer than the usual timeout; these tests are about
            // losing no row, not about how long the wait is.
            Session->SetBusyTimeout(120000);
            t.SetTableName("TOPIC");
            t.Open();
            int n = std::atoi(argv[3]);
            for (int i = 0; i < n; ++i) {
                t.Append();
                t.FieldByName("TopicTitle").SetAsString(std::string(argv[4]) + std::to_string(i));
                t.Post();
            }
        } else {
            return 2;
        }
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
