/*
 * Runs the sizing screen's load step by step: from energy, hours and the present and target power
 * factors it works out average powers, the capacitor kvar needed, reactor ratings, the drops in
 * current and basic charge, and the capacitance table. computeSizing catches the first
 * core::ArithmeticError and keeps its kind, so the caller gets the texts and SizingState the
 * earlier steps left.
 */
#include "sc/sizing_calc.h"

#include "core/checked.h"
#include "core/display_pattern.h"
#include "core/plain_number.h"
#include "core/rounding.h"
#include "sc/round_by_magnitude.h"

#include <initializer_list>

namespace kandelo::sc {

namespace {

namespace checked = core::checked;
using checked::div;
using checked::mul;
using checked::sub;

// √(1 − (pf / 100)²): the sine of the phase angle of a power factor in percent.
double sine(double pf)
{
    // A power factor of 80 gives c = 0.8 and a sine of 0.6.
    const double c = div(pf, 100);
    return checked::sqrt(sub(1, mul(c, c)));
}

// A sentence of its parts, made in one piece.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// The load's steps, each setting its texts; a failing step raises
// core::ArithmeticError, leaving what the steps before it set.
void load(const program::Calculation& f, std::string_view pfCaption, std::string_view lblLCaption, bool option2Selected,
    SizingState& state, LoadTexts& texts)
{
    texts.figures = LoadTexts::Figures{f.intKwh, f.intKvarh, f.intHours, f.intPf, f.intTargetPf, f.typed};
    const double p = div(f.intKwh, f.intHours);
    texts.p = p;
    const double q = div(f.intKvarh, f.intHours);
    texts.q = q;
    const double s = checked::sqrt(checked::add(mul(p, p), mul(q, q)));
    const double targetSine = sine(f.intTargetPf);
    const double presentSine = sine(f.intPf);
    // d is the tangent at the present power factor less that at the target: from 80 % to 95 %,
    // 0.75 − 0.3287 = 0.4213, so 100 kW needs about 42.13 kvar.
    const double d = sub(div(presentSine, div(f.intPf, 100)), div(targetSine, div(f.intTargetPf, 100)));
    state.dblScKvar = mul(p, d);
    texts.requiredKvar = state.dblScKvar;

    // Reactor ratings are worked from the unrounded dblScKvar, so this must come before it is
    // rounded in place below.
    const ReactorTexts reactor = reactorRating(state, lblLCaption);
    texts.txtScKvar2 = reactor.txtScKvar2;
    texts.txtLKvar = reactor.txtLKvar;

    // From 80 % to 95 %, (1 − 0.8421) × 100 = 15.79, shown as 15.8.
    const double r = core::roundHalfEven(mul(sub(1, div(f.intPf, f.intTargetPf)), 100), 1);
    const double wholePoints = sub(core::roundHalfEven(f.intTargetPf, 0), core::roundHalfEven(f.intPf, 0));
    // Whole points gained over 185 − present: 15 × 100 / 105 = 14.29, shown as 14.
    const double b = core::roundHalfEven(div(mul(wholePoints, 100), sub(185, f.intPf)), 0);

    texts.lblHours = core::plainNumberText(f.intHours);
    texts.lblKw = averagePowerText(p);
    texts.lblLagKvar = averagePowerText(q);
    texts.lblKVA = averagePowerText(s);
    texts.txtScKvar = roundedText(state.dblScKvar, state.strFormat);
    texts.txtScKvar2 = roundedText(state.dblScKvar2, state.strFormat);
    texts.txtLKvar = roundedText(state.dblLKvar, state.strFormat);

    texts.lblPf = joined({"現状の力率 ", pfCaption, "%を ", core::plainNumberText(f.intTargetPf),
        "% に改善するのに必要な平均容量は、"});
    texts.frame2 = frame2Caption(*texts.txtScKvar);
    texts.lblCurrent = joined({"現状より、約 ", core::plainNumberText(r), " ％ 少なくなります"});
    texts.lblBasic = joined({"現状より、約 ", core::plainNumberText(b), " ％ 割引されます"});
    // The table is worked from dblScKvar as rounded above, not from requiredKvar.
    texts.table = capacitanceTable(state, state.dblScKvar, option2Selected, lblLCaption);
}

} // namespace

std::string averagePowerText(double kw)
{
    static constexpr core::NumberPattern Pattern("##,##0.00");
    return core::formatNumber(kw, Pattern);
}

SizingLoad computeSizing(const program::Calculation& figures, std::string_view pfCaption, std::string_view lblLCaption,
    bool option2Selected, SizingState state)
{
    SizingLoad sizing;
    sizing.state = std::move(state);
    try {
        load(figures, pfCaption, lblLCaption, option2Selected, sizing.state, sizing.texts);
    } catch (const core::ArithmeticError& failure) {
        sizing.failure = failure.kind();
    }
    return sizing;
}

} // namespace kandelo::sc
