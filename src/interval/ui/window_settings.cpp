/*
 * Keeps the window's typed choices and announces each change as either a new reading of the file
 * or only a new analysis. set compares the whole new value with the held one first, so setting an
 * equal value emits nothing. readSettings and analysisSettings copy the held choices into the
 * inputs of the reader and of the analysis.
 */
#include "interval/ui/window_settings.h"

namespace kandelo::interval {

void WindowSettings::set(const WindowChoices& choices)
{
    if (choices == choices_)
        return;
    // A change to the mark, the circuit or the multiplier emits only readingChanged, never both
    // signals, even when analysis fields change in the same call.
    const bool reading = choices.mark != choices_.mark || choices.circuit != choices_.circuit
        || choices.multiplier != choices_.multiplier;
    choices_ = choices;
    if (reading)
        emit readingChanged();
    else
        emit analysisChanged();
}

// The assignments are taken by value and moved into the result, so a caller passing a temporary
// avoids a copy.
ReadSettings WindowSettings::readSettings(std::vector<Assignment> assignments) const
{
    ReadSettings settings;
    settings.mark = choices_.mark;
    settings.circuit = choices_.circuit;
    settings.assignments = std::move(assignments);
    settings.multiplier = choices_.multiplier;
    return settings;
}

AnalysisSettings WindowSettings::analysisSettings() const
{
    AnalysisSettings settings;
    settings.meterReadingDay = choices_.meterReadingDay;
    settings.calendar = choices_.calendar;
    settings.ownDaysOff = choices_.ownDaysOff;
    settings.bills = choices_.bills;
    settings.installed = choices_.installed;
    settings.typedSize = choices_.typedSize;
    settings.frequency = choices_.frequency;
    settings.allowedShare = choices_.allowedShare;
    settings.assumedPf = choices_.assumedPf;
    return settings;
}

} // namespace kandelo::interval
