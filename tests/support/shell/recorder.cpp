// A stand-in for a started program: it writes what it was given into a record file named after
// its process id, in the folder that VK_RECORD_DIR names, and then runs until it is sent SIGTERM
// or SIGUSR1 (or until VK_RECORD_LIFETIME_MS has passed, so that nothing outlives a test run).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) {
    stop = 1;
}
} // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, onSignal);
    std::signal(SIGUSR1, onSignal);
    const char* dir = std::getenv("VK_RECORD_DIR");
    if (dir == nullptr) return 2;
    const std::string name = std::string(dir) + "/" + std::to_string(getpid());
    {
        std::ofstream out(name + ".tmp");
        char cwd[4096] = "";
        if (getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = 0;
        const char* show = std::getenv("VKWIN_CMDSHOW");
        out << "cwd=" << cwd << "\n";
        out << "show=" << (show ? show : "") << "\n";
        out << "argc=" << argc << "\n";
        for (int i = 0; i < argc; ++i)
            out << "arg=" << argv[i] << "\n";
    }
    // Renamed only when complete, so a reader never sees half a record.
    std::rename((name + ".tmp").c_str(), (name + ".rec").c_str());
    const char* life = std::getenv("VK_RECORD_LIFETIME_MS");
    const long lifetime = life ? std::atol(life) : 60000;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetime);
    while (!stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
}
