// Throughput and memory of the command-line batch over a generated file of a
// million full sizing rows. Memory is read before and after: it must not grow
// with the file, which is read and written as a stream.
#include "cli/command_line.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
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

} // namespace

int main(int argc, char* argv[])
{
    const long rows = argc > 1 ? std::stol(argv[1]) : 1'000'000;
    char folder[] = "/tmp/kandelo-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    const std::string in = std::string(folder) + "/readings.csv";
    const std::string out = std::string(folder) + "/result.csv";
    {
        std::ofstream file(in, std::ios::binary);
        file << "顧客番号,有効電力量,無効電力量,積算時間,目標力率\r\n";
        // Lagging power factors near 89 %, targets from 96 to 99 %: every row a full sizing.
        for (long i = 0; i < rows; ++i) {
            const long kwh = 1000 + i % 90000;
            file << "C-" << i << ',' << kwh << ',' << kwh / 2 + i % 100 << ".5," << 300 + i % 150 << ",9" << 6 + i % 4
                 << "\r\n";
        }
    }
    const long before = peakResidentKiB();
    std::istringstream none;
    std::ostringstream quiet;
    const auto start = std::chrono::steady_clock::now();
    const int status = kandelo::cli::runCommandLine({"--batch", in, "-o", out}, none, quiet, std::cerr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = peakResidentKiB();
    std::printf("%ld rows in %.2f s: %.0f rows/s; exit status %d\n", rows, seconds, rows / seconds, status);
    std::printf(
        "peak resident memory %ld KiB before the run, %ld KiB after (+%ld KiB)\n", before, after, after - before);
    std::remove(in.c_str());
    std::remove(out.c_str());
    rmdir(folder);
    return status;
}
