// Starts programs in turn, round after round (A B C A B C ...), and writes the
// wall time and the CPU time (user, system) of each start as CSV on standard
// output: "name,round,wall_s,user_s,system_s". Taking the programs in turn
// gives each the same share of whatever else the machine does during the run,
// which timing one program's runs after the other's does not.
//
//   rova_bench_interleave ROUNDS WARMUP --as NAME PROGRAM ARG... --as NAME ...
//
// The programs run in the current directory with standard input, output and
// error on /dev/null, and ROVA_BENCH_SPAWNED set to the CLOCK_MONOTONIC
// nanoseconds at which each was started (for bench/start_steps.cpp). The
// WARMUP first rounds are run and not written. A start that does not exit
// with status 0 ends the run with status 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>  // setenv
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
    std::string name;
    std::vector<char*> argv;  // null-terminated
};

struct Timing {
    double wall = 0;
    double user = 0;
    double system = 0;
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

double now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// One start to exit; false when it could not start or did not exit with 0.
bool runOnce(const Program& program, Timing* timing) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    const double start = now();
    char spawned_at[32];
    std::snprintf(spawned_at, sizeof spawned_at, "%.0f", start * 1e9);
    setenv("ROVA_BENCH_SPAWNED", spawned_at, 1);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.argv[0], &actions, nullptr,
                                     program.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "rova_bench_interleave: cannot start %s: %s\n", program.argv[0],
                     std::strerror(spawned));
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    timing->wall = now() - start;
    timing->user = seconds(usage.ru_utime);
    timing->system = seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "rova_bench_interleave: %s ended with status %d\n", program.name.c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        return false;
    }
    return true;
}

bool parse(int argc, char** argv, int* rounds, int* warmup, std::vector<Program>* programs) {
    if (argc < 5) return false;
    *rounds = std::atoi(argv[1]);
    *warmup = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--as") == 0) {
            if (i + 2 >= argc) return false;
            programs->push_back(Program{argv[i + 1], {}});
            i += 1;
        } else if (programs->empty()) {
            return false;
        } else {
            programs->back().argv.push_back(argv[i]);
        }
    }
    for (Program& program : *programs) {
        if (program.argv.empty()) return false;
        program.argv.push_back(nullptr);
    }
    return *rounds > 0 && *warmup >= 0 && !programs->empty();
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 0;
    int warmup = 0;
    std::vector<Program> programs;
    if (!parse(argc, argv, &rounds, &warmup, &programs)) {
        std::fprintf(stderr, "usage: rova_bench_interleave ROUNDS WARMUP --as NAME PROGRAM ARG... ...\n");
        return 2;
    }
    std::printf("name,round,wall_s,user_s,system_s\n");
    for (int round = -warmup; round < rounds; ++round) {
        for (const Program& program : programs) {
            Timing timing;
            if (!runOnce(program, &timing)) return 1;
            if (round >= 0) {
                std::printf("%s,%d,%.6f,%.6f,%.6f\n", program.name.c_str(), round, timing.wall,
                            timing.user, timing.system);
            }
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
