#pragma once

#include "pf/pf_calc.h"
#include "program/calculation.h"
#include "sc/sizing_calc.h"
#include "sc/standard_units.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// From the required capacity to an order: the standard unit of each
// frequency, its ratings, the power factor it gives, and what it saves on the
// basic charge.

namespace kandelo::sc {

using program::SelectionInputs;

// A power factor the unit gives, as the power-factor screen writes one, and
// as the utility bills it; each decided on the exact figures
// (sc/capacity_in_service.h).
struct PfWithUnit {
    double intPf = 0;                 // in double precision, for what draws it
    std::string text;                 // "0.00", rounded half up
    pf::Phase phase = pf::Phase::Lag;
    double billed = 0;                // a whole percent rounded half up, at most 100; 100 when leading
    bool overCompensated = false;     // leading and below 99.5 %, from where the power-factor screen counts 100 %
};

struct FrequencySelection {
    std::optional<StandardUnits> units; // nothing when nothing is required
    std::string total;                  // "1,200"
    std::string composition;            // "500×2＋200", "50"
    std::string capacitorRating;        // of each unit, with the reactor of lblL: "532×2＋213"
    std::string reactorRating;          // "31.9×2＋12.8"
    std::optional<PfWithUnit> pf;       // at the average powers of the sizing
    std::optional<PfWithUnit> lightLoadPf;
    std::optional<double> monthlySaving; // whole yen
    std::optional<double> yearlySaving;  // twelve times the month's
};

// A figure the selection was given, as the report lists it beside what it gives.
struct GivenFigure {
    std::string_view caption;
    std::string value; // as the program writes numbers: "1,800"
};

struct UnitSelection {
    std::string reactor;                           // lblL, which the ratings follow
    std::array<FrequencySelection, 2> frequencies; // 50 Hz, 60 Hz
    std::vector<GivenFigure> given;                // the figures typed and taken, in the window's order
    std::vector<std::string> problems;             // what is wrong with what was typed, each said once
};

// The selection for the sizing's load, the present power factor intPf, the
// reactor of lblL, and what was typed. The units, the power factor they
// give and the saving are decided on the exact figures the load was worked
// out from (LoadTexts::figures); a load of given powers and a given required
// capacity alone is taken at those figures' values. A figure whose input is
// missing is left out; one whose input is no number is left out with a
// problem. The units' ratings are left to rateUnits.
UnitSelection selectUnits(const LoadTexts& load, double intPf, std::string_view lblL, const SelectionInputs& inputs);
// The capacitor's and the reactor's ratings of each unit chosen, for the
// reactor of the selection.
void rateUnits(UnitSelection& selection);

// What the selection warns of, frequency by frequency ("50Hz：…"): a unit
// that over-compensates, at the average powers or at light load, or none to
// order.
std::vector<std::string> warningsOf(const UnitSelection& selection);

// Yen as the window and the report write them: "21,600円".
std::string yenText(double yen);

// A power factor with the unit as the window and the report show it: "96.09 Lag".
std::string pfWithUnitText(const PfWithUnit& pf);
// As the batch writes it: " Lead" appended when leading.
std::string pfWithUnitCell(const PfWithUnit& pf);

} // namespace kandelo::sc
