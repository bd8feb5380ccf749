/*
 * Builds the batch's messages on the input's heading and rows, each Text pairing a Japanese and an
 * English wording.
 */
#include "batch/messages.h"

#include <string>

namespace kandelo::batch::message {

Text noActiveEnergyColumn()
{
    return {"見出しに有効電力量の列（有効電力量 または kwh）がありません",
        "no column of the active energy (有効電力量 or kwh) in the heading"};
}

Text noReactiveEnergyColumn()
{
    return {"見出しに無効電力量の列（無効電力量 または kvarh）がありません",
        "no column of the reactive energy (無効電力量 or kvarh) in the heading"};
}

// Column numbers are printed as given. Example: columns 2 (kwh) and 4 (有効電力量) give "columns 2
// (kwh) and 4 (有効電力量) both name the " followed by figure's English wording.
Text sameFigureTwice(const Text& figure, std::size_t firstColumn, std::string_view firstHeading,
    std::size_t secondColumn, std::string_view secondHeading)
{
    return {std::to_string(firstColumn) + " 列目「" + std::string(firstHeading) + "」と " + std::to_string(secondColumn)
            + " 列目「" + std::string(secondHeading) + "」が、どちらも" + figure.japanese + "の列です",
        "columns " + std::to_string(firstColumn) + " (" + std::string(firstHeading) + ") and "
            + std::to_string(secondColumn) + " (" + std::string(secondHeading) + ") both name the " + figure.english};
}

// Japanese only, since it goes into a cell of the result.
std::string moreFieldsThanHeading(std::size_t line)
{
    return "見出しより項目の多い行のため計算していません（" + std::to_string(line) + " 行目）";
}

} // namespace kandelo::batch::message
