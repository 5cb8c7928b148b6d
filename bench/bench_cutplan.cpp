// Benchmark (not a test): the cutting plan of the frame, measured on every room
// of a 10 cm grid, on jobs of one to six rooms and on jobs of twelve rooms. Prints
// the times (median and largest), how many plans were proved the best, and the
// process's peak memory.
//   bench_cutplan [grid step in cm, default 10] [jobs of 1-6 rooms, default 300]
#include "calc/cutplan.h"
#include "calc/framemembers.h"
#include "calc/room.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <sys/resource.h>
#include <vector>

using namespace stavex;
using namespace stavex::calc;

namespace {

struct Sample {
    std::vector<double> ms;
    std::vector<double> cpuMs; // processor time of the process
    long long plans = 0;
    long long proved = 0;
    long long aboveMm = 0; // metres above the bound, summed over unproved plans
};

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(const std::vector<FrameMembers> &job, Sample &sample) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const CutPlan plan = planJob(job, i18n::Lang::Eng);
    const std::clock_t cpuEnd = std::clock();
    const auto end = std::chrono::steady_clock::now();
    sample.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    sample.cpuMs.push_back(static_cast<double>(cpuEnd - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
    for (const MaterialPlan &m : plan.materials) {
        ++sample.plans;
        if (m.plan.provedOptimal)
            ++sample.proved;
        else
            sample.aboveMm += m.plan.boughtMm - m.plan.lowerBoundMm;
    }
}

double largest(const std::vector<double> &v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

void print(const char *name, const Sample &s) {
    std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f | %lld / %lld | %.1f |\n", name,
                s.ms.size(), median(s.ms), largest(s.ms), median(s.cpuMs), largest(s.cpuMs),
                s.proved, s.plans, static_cast<double>(s.aboveMm) / 1000.0);
}

RoomInput room(double a, double b, double h, double spacing, double step, double frame) {
    RoomInput in;
    in.RoomLength = a;
    in.RoomWidth = b;
    in.RoomHeight = h;
    in.RoomSupportSpacing = spacing;
    in.RoomBattenStep = step;
    in.RoomFrameCode = frame;
    return in;
}

// A room drawn from the seed: sides 2 to 8 m and heights 2.4 to 3.2 m in steps of
// 10 cm, either support spacing and row spacing, metal or battens.
RoomInput drawnRoom(std::mt19937 &random) {
    const double a = 2.0 + 0.1 * static_cast<int>(random() % 61);
    const double b = 2.0 + 0.1 * static_cast<int>(random() % 61);
    const double h = 2.4 + 0.1 * static_cast<int>(random() % 9);
    const double spacing = random() % 2 ? 3.0 : 1.5;
    const double step = 0.5 + 0.1 * static_cast<int>(random() % 3);
    const double frame = random() % 4 == 0 ? 2.0 : 1.0;
    return room(std::max(a, b), std::min(a, b), h, spacing, step, frame);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int step = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int smallJobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;

    std::printf("| Set | plans made | median ms | largest ms | median CPU ms | largest CPU ms | "
                "proved / materials | m above bound |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
    // Every room a x b (b <= a) from 1 m to 8 m on the grid, 2.7 m high.
    Sample grid;
    for (int a = 100; a <= 800; a += step)
        for (int b = 100; b <= a; b += step)
            measure({roomMembers(room(a / 100.0, b / 100.0, 2.7, 3.0, 0.7, 1.0))}, grid);
    print("rooms of the grid, 2.7 m high", grid);

    std::mt19937 random(2026u);
    Sample jobs;
    for (int j = 0; j < smallJobs; ++j) {
        std::vector<FrameMembers> job;
        const int rooms = 1 + static_cast<int>(random() % 6);
        for (int r = 0; r < rooms; ++r)
            job.push_back(roomMembers(drawnRoom(random)));
        measure(job, jobs);
    }
    print("jobs of 1 to 6 rooms", jobs);

    Sample large;
    for (int j = 0; j < 20; ++j) {
        std::vector<FrameMembers> job;
        for (int r = 0; r < 12; ++r)
            job.push_back(roomMembers(drawnRoom(random)));
        measure(job, large);
    }
    print("jobs of 12 rooms", large);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\npeak memory of the process: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
