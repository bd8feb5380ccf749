// The automatic bank over a year of slots, made in memory: a proposal (every
// bank of 1 to 6 equal steps of each standard unit tried against every
// month) and a bank of typed steps, each with all it gives (the billed power
// factor of each month, the leading slots, the switchings, the yen), for a
// year of 30-minute slots (17,520) and of one-minute slots (525,600).
#include "interval/bank.h"
#include "interval/analysis.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

using namespace kandelo;
using namespace kandelo::interval;

// A year from 2025/01/01 of a factory's load: 300 kW and 230 kvar on
// weekdays from 8:00 to 20:00, 55 kW and 42 kvar otherwise, each varying
// from slot to slot; 100 kvar connected, so that it leads at light load.
IntervalData yearOf(int slotMinutes)
{
    IntervalData data;
    data.slotMinutes = slotMinutes;
    data.decimals = 3;
    data.hasReactive = true;
    const Minute first = minuteOf(dayNumber({2025, 1, 1}), 0);
    const int slots = 365 * MinutesADay / slotMinutes;
    data.recorded.reserve(static_cast<std::size_t>(slots));
    for (int at = 0; at < slots; ++at) {
        const Minute start = first + at * slotMinutes;
        const int weekday = weekdayOf(dayOfMinute(start));
        const int hour = minuteOfDay(start) / 60;
        const bool working = weekday >= 1 && weekday <= 5 && hour >= 8 && hour < 20;
        const long vary = (long(at) * 7919) % 100; // 0 to 99
        const long kw = working ? 250 + vary : 40 + vary / 3;
        const long ownKvar = working ? 180 + vary : 30 + vary / 4;
        const long measured = ownKvar - 100;
        // Counts of 0.001 kW·min: a kW over a slot is 1000 × its minutes.
        const std::int64_t unit = 1000LL * slotMinutes;
        Slot slot;
        slot.start = start;
        slot.active = kw * unit;
        slot.lag = measured > 0 ? measured * unit : 0;
        slot.lead = measured < 0 ? -measured * unit : 0;
        data.recorded.push_back(slot);
    }
    return data;
}

double cpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return double(cpu.tv_sec) + double(cpu.tv_nsec) / 1e9;
}

struct Took {
    double cpu = 0, wall = 0;
};

template <class Work> Took timed(Work work)
{
    const double cpu = cpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    work();
    return {cpuSeconds() - cpu, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
}

} // namespace

int main()
{
    std::printf("times as processor time (wall time)\n");
    for (const int minutes : {30, 1}) {
        const IntervalData data = yearOf(minutes);
        AnalysisSettings settings;
        settings.installed = "100";
        settings.frequency = months::Frequency::Hz50;
        IntervalResult analysis;
        const Took analysed = timed([&] { analysis = analyse(data, settings); });
        BankSettings bank;
        bank.target = "95";
        bank.contractKw = "500";
        bank.unitPrice = "1800";
        bank.cost = "2000000";
        bank.steps = "auto";
        BankResult proposed;
        const Took proposal = timed([&] { proposed = workOutBank(data, settings, analysis, bank); });
        bank.steps = "50+100+100";
        BankResult typed;
        const Took steps = timed([&] { typed = workOutBank(data, settings, analysis, bank); });
        std::printf("%zu slots of %d min: analysed %.3f s (%.3f); proposal %.3f s (%.3f): %s, fixed %s kvar, %s a day; "
                    "typed 50+100+100 %.3f s (%.3f)\n",
            data.recorded.size(), minutes, analysed.cpu, analysed.wall, proposal.cpu, proposal.wall,
            stepsText(proposed.steps).c_str(), proposed.items.front().value.c_str(),
            proposed.switchings.average.c_str(), steps.cpu, steps.wall);
    }
    return 0;
}
