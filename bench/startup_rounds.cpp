// Times programs as whole processes, run in turn (first, second, ..., first,
// second, ...) so that all see the same load of the machine, and prints the
// medians of their wall-clock time, processor time (user and system) and peak
// memory, and the ratios of the first program to each of the others.
//   bench_startup_rounds <runs> <label 1> <command 1...> -- <label 2> <command 2...> [-- ...]
// A run whose program fails or is killed ends the measurement with exit code 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

struct Program {
    std::string label;
    std::vector<char *> argv; // ends with nullptr
    std::vector<Sample> samples;
};

double ms(const timeval &t) {
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

// One run with its output discarded; false when it did not end with code 0.
bool runOnce(Program &p) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(p.argv[0], p.argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", p.label.c_str(), status);
        return false;
    }
    Sample s;
    s.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    s.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    s.peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    p.samples.push_back(s);
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double medianOf(const Program &p, double Sample::*field) {
    std::vector<double> v;
    for (const Sample &s : p.samples)
        v.push_back(s.*field);
    return median(v);
}

} // namespace

int main(int argc, char *argv[]) {
    std::vector<Program> programs(1);
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            programs.emplace_back();
        } else if (programs.back().label.empty()) {
            programs.back().label = argv[i];
        } else {
            programs.back().argv.push_back(argv[i]);
        }
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    const bool complete = std::all_of(programs.begin(), programs.end(),
                                      [](const Program &p) { return !p.argv.empty(); });
    if (runs < 1 || programs.size() < 2 || !complete) {
        std::fprintf(stderr, "usage: %s <runs> <label> <command...> -- <label> <command...>\n",
                     argv[0]);
        return 2;
    }
    for (Program &p : programs)
        p.argv.push_back(nullptr);

    for (int r = 0; r < runs; ++r)
        for (Program &p : programs)
            if (!runOnce(p))
                return 1;

    std::printf("%-44s %10s %10s %14s\n", "", "wall, ms", "CPU, ms", "peak MB (RSS)");
    for (const Program &p : programs)
        std::printf("%-44s %10.0f %10.0f %14.1f\n", p.label.c_str(), medianOf(p, &Sample::wallMs),
                    medianOf(p, &Sample::cpuMs), medianOf(p, &Sample::peakMb));
    // Each ratio is of the medians; the median of the runs' own wall-clock ratios
    // (each run beside the other's run of the same round) follows, as it cancels
    // slow spells of the machine.
    const Program &first = programs[0];
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program &other = programs[i];
        const auto ratio = [&](double Sample::*field) {
            return medianOf(first, field) / medianOf(other, field);
        };
        std::vector<double> roundRatios;
        for (int r = 0; r < runs; ++r)
            roundRatios.push_back(first.samples[r].wallMs / other.samples[r].wallMs);
        std::printf("%-44s %10.2f %10.2f %14.2f   (by rounds %.2f, %d rounds)\n",
                    ("ratio to " + other.label).c_str(), ratio(&Sample::wallMs),
                    ratio(&Sample::cpuMs), ratio(&Sample::peakMb), median(roundRatios), runs);
    }
    return 0;
}
