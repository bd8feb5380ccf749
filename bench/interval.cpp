// Reading and working out a year of one-minute slots (525,600 rows) from a
// generated logger file, beside the batch's own reading of the same file
// (its encoding judged and its CSV records made, nothing else). Memory is
// the peak resident size before and after, against the file's size.
#include "files/input.h"
#include "files/input_text.h"
#include "interval/analysis.h"
#include "interval/reader.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

class FileSource final : public kandelo::files::ByteSource {
public:
    explicit FileSource(const std::string& path)
        : file_(path, std::ios::binary)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        file_.read(buffer, static_cast<std::streamsize>(size));
        return static_cast<std::size_t>(file_.gcount());
    }
    void rewind() override
    {
        file_.clear();
        file_.seekg(0);
    }

private:
    std::ifstream file_;
};

// The processor time of the process so far, which other processes on a busy
// machine do not add to, and the wall time.
struct Clock {
    double cpu = 0;
    std::chrono::steady_clock::time_point wall;

    static Clock now()
    {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        return {double(cpu.tv_sec) + double(cpu.tv_nsec) / 1e9, std::chrono::steady_clock::now()};
    }
};

struct Took {
    double cpu = 0, wall = 0;
};

Took since(const Clock& start)
{
    const Clock end = Clock::now();
    return {end.cpu - start.cpu, std::chrono::duration<double>(end.wall - start.wall).count()};
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace kandelo;
    const long rows = argc > 1 ? std::stol(argv[1]) : 525'600;
    char folder[] = "/tmp/kandelo-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    const std::string path = std::string(folder) + "/year.csv";
    {
        // A year from 2025/01/01 0:01, a slot a minute: kWh and lagging and
        // leading kvarh with three decimals, as a logger writes them.
        std::ofstream file(path, std::ios::binary);
        file << "日時,有効電力量（kWh）,遅れ無効電力量（kvarh）,進み無効電力量（kvarh）\r\n";
        for (long i = 1; i <= rows; ++i) {
            const interval::Minute end = interval::minuteOf(interval::dayNumber({2025, 1, 1}), 0) + static_cast<int>(i);
            const long kwh = 800 + (i * 7919) % 1500;
            const long lag = (i / 600) % 3 == 0 ? 0 : 300 + i % 400;
            const long lead = lag == 0 ? 50 + i % 90 : 0;
            char line[96];
            std::snprintf(line, sizeof line, "%s,%ld.%03ld,%ld.%03ld,%ld.%03ld\r\n", interval::minuteText(end).c_str(),
                kwh / 1000, kwh % 1000, lag / 1000, lag % 1000, lead / 1000, lead % 1000);
            file << line;
        }
    }
    std::ifstream sized(path, std::ios::binary | std::ios::ate);
    const long fileKiB = static_cast<long>(sized.tellg()) / 1024;

    FileSource batchInput(path);
    Clock start = Clock::now();
    const files::Encoding encoding = files::judgeInput(path, std::nullopt, batchInput);
    const Took judged = since(start);
    std::size_t records = 0;
    start = Clock::now();
    files::readRecords(path, encoding, batchInput, [&records](std::vector<files::CsvRecord>& read) {
        records += read.size();
        read.clear();
    });
    const Took recordsMade = since(start);

    const long before = peakResidentKiB();
    FileSource input(path);
    start = Clock::now();
    const interval::IntervalData data = interval::readIntervalFile(path, {}, input);
    const Took read = since(start);
    start = Clock::now();
    interval::AnalysisSettings settings;
    settings.installed = "100";
    settings.frequency = months::Frequency::Hz50;
    const interval::IntervalResult result = interval::analyse(data, settings);
    const Took worked = since(start);
    const long after = peakResidentKiB();

    std::printf("%ld rows, %ld KiB; times as processor time (wall time)\n", rows, fileKiB);
    std::printf("the batch's reading: encoding judged %.3f s (%.3f), %zu records made %.3f s (%.3f)\n", judged.cpu,
        judged.wall, records, recordsMade.cpu, recordsMade.wall);
    std::printf("interval data read %.3f s (%.3f): %zu slots, %zu missing; worked out %.3f s (%.3f); together %.3f s "
                "(%.3f)\n",
        read.cpu, read.wall, data.recorded.size(), data.missingSlots, worked.cpu, worked.wall, read.cpu + worked.cpu,
        read.wall + worked.wall);
    std::printf("peak resident memory %ld KiB before, %ld KiB after (+%ld KiB, %.2f times the file)\n", before, after,
        after - before, double(after - before) / double(fileKiB));
    std::printf("%zu months, the capacity that can stay: %s kvar\n", result.months.size(),
        result.items.size() > 1 ? result.items[1].value.c_str() : "-");
    std::remove(path.c_str());
    rmdir(folder);
    return 0;
}
