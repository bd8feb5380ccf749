// An interval file from any text: read and worked out, it never crashes and
// never loops, and what it reads holds together: slots in order of time on
// their grid, every bad input counted. The first byte chooses how the file
// marks its slots, the circuit, the multiplier and the settings of the check
// and of an automatic bank.
#include "files/csv.h"
#include "files/messages.h"
#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/interval_run.h"
#include "interval/reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace kandelo;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    files::CsvReader reader;
    reader.feed(text);
    reader.finish();

    interval::ReadSettings read;
    read.mark = choice & 1 ? interval::SlotMark::Start : interval::SlotMark::End;
    if (choice & 2)
        read.circuit = 1 + int(choice >> 6);
    if (choice & 4)
        read.multiplier = "1.5";
    interval::IntervalData slots;
    try {
        slots = interval::readIntervalRecords(read, reader.records());
    } catch (const files::FileError&) {
        return 0;
    }
    require(slots.slotMinutes >= 1 && slots.slotMinutes <= 60 && 60 % slots.slotMinutes == 0);
    require(!slots.recorded.empty());
    for (std::size_t at = 0; at < slots.recorded.size(); ++at) {
        const interval::Slot& slot = slots.recorded[at];
        require(interval::minuteOfDay(slot.start) % slots.slotMinutes == 0);
        require(slot.active >= 0 && slot.lag >= 0 && slot.lead >= 0);
        require(at == 0 || slots.recorded[at - 1].start < slot.start);
    }
    require(slots.problems.size() <= slots.problemCount);

    interval::AnalysisSettings settings;
    settings.installed = choice & 8 ? "50" : "";
    settings.frequency = choice & 16 ? months::Frequency::Hz50 : months::Frequency::Hz60;
    settings.allowedShare = choice & 32 ? "2.5" : "";
    settings.assumedPf = "90";
    settings.meterReadingDay = choice & 64 ? 20 : 1;
    const interval::IntervalResult result = interval::analyse(slots, settings);
    std::size_t recorded = 0;
    for (const interval::MonthResult& month : result.months)
        recorded += month.recorded;
    require(recorded == slots.recorded.size());
    require(!interval::resultText(result).empty());

    // An automatic bank on the same slots, typed or proposed: one total a
    // slot, a month for each of the analysis's, the switchings adding up by
    // month, and never a billed power factor below the fixed part's alone.
    interval::BankSettings bank;
    bank.steps = choice & 128 ? "auto" : "10+20+50";
    bank.target = choice & 32 ? "99.5" : "95";
    bank.fixedPart = choice & 8 ? "" : "15";
    bank.contractKw = "500";
    bank.unitPrice = "1800";
    bank.cost = "100000";
    const interval::BankResult automatic = interval::workOutBank(slots, settings, result, bank);
    if (automatic.workedOut) {
        require(automatic.months.size() == result.months.size());
        require(automatic.connected.size() == slots.recorded.size());
        std::size_t switchings = 0;
        for (const interval::BankMonth& month : automatic.months) {
            switchings += month.switchings;
            require(!month.withBank || (month.fixedAlone && *month.withBank >= *month.fixedAlone));
        }
        require(switchings == automatic.switchings.total);
    }
    require(!interval::resultText(result, &automatic).empty());
    return 0;
}
