#pragma once

#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/reader.h"

#include <QObject>

#include <map>

// What the window 時間帯別の力率 works the file out for, as the user typed
// it: a value the form writes and the window reads, never the form's widgets.

namespace kandelo::interval {

struct WindowChoices {
    std::optional<months::Frequency> frequency;
    std::string installed;    // kvar, as typed
    std::string typedSize;    // another capacity to check, kvar
    std::string allowedShare; // ％
    std::string assumedPf;    // ％, for a file of active energy only
    int meterReadingDay = 1;
    CalendarSettings calendar; // its days off and its night; the user's own days typed apart
    std::string ownDaysOff;
    std::map<MonthKey, std::string> bills; // the bill's power factor (％) of a month, as typed
    BankSettings bank;                     // an automatic bank to simulate, with its steps typed
    SlotMark mark = SlotMark::End;
    std::optional<int> circuit; // of a file of several
    std::string multiplier;     // 乗率, empty for 1

    friend bool operator==(const WindowChoices&, const WindowChoices&) = default;
};

class WindowSettings : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const WindowChoices& choices() const { return choices_; }
    // Sets the choices; says what changed: the file must be read again for
    // the slots' mark, the circuit and the multiplier, worked out again for
    // the rest.
    void set(const WindowChoices& choices);
    // A new file's circuits and bills are its own: those of the last are
    // forgotten, without reading anything again.
    void forgetFile()
    {
        choices_.circuit.reset();
        choices_.bills.clear();
    }

    ReadSettings readSettings(std::vector<Assignment> assignments) const;
    AnalysisSettings analysisSettings() const;

signals:
    void readingChanged();
    void analysisChanged();

private:
    WindowChoices choices_;
};

} // namespace kandelo::interval
