/*
 * Builds the texts shown when an interval file cannot be read. Each one is a pair: a Japanese
 * wording and an English one, in that order. File values such as headings, circuits and column
 * numbers are put into both. Small helpers render numbers and join lists with ", ".
 */
#include "interval/messages.h"

namespace kandelo::interval::message {

namespace {

std::string number(std::size_t value)
{
    return std::to_string(value);
}

std::string str(std::string_view text)
{
    return std::string(text);
}

// Separates the circuit numbers with ", ": {1, 3} gives "1, 3", and an empty list gives an empty
// string.
std::string joined(const std::vector<int>& circuits)
{
    std::string text;
    for (const int circuit : circuits)
        text += (text.empty() ? "" : ", ") + std::to_string(circuit);
    return text;
}

// Joins the heading cells just as circuits are joined. A cell is added without a separator while
// the text built so far is still empty.
std::string headingList(const std::vector<std::string>& heading)
{
    std::string text;
    for (const std::string& each : heading)
        text += (text.empty() ? "" : ", ") + each;
    return text;
}

} // namespace

// Raised when no row could be taken as a heading.
Text noHeading()
{
    return {"日時（または日付と時刻）と有効電力量の列のある見出しの行がありません",
        "no heading row with a time stamp (日時, or 日付 and 時刻) and an active energy column"};
}

// Quotes the whole heading row, so the user can see which column needs assigning.
Text noActiveColumn(const std::vector<std::string>& heading)
{
    return {"見出し「" + headingList(heading) + "」のどの列が有効電力量か分かりません：列を指定してください",
        "which column of the heading \"" + headingList(heading)
            + "\" is the active energy is not known: assign the columns"};
}

Text chooseCircuit(const std::vector<int>& circuits)
{
    return {"回路が複数あります（" + joined(circuits) + "）：どの回路か選んでください",
        "the file holds several circuits (" + joined(circuits) + "): choose one"};
}

// Names both the circuit that was asked for and the circuits that do exist.
Text noSuchCircuit(int circuit, const std::vector<int>& circuits)
{
    return {"回路 " + std::to_string(circuit) + " はありません（あるのは " + joined(circuits) + "）",
        "there is no circuit " + std::to_string(circuit) + " (the file holds " + joined(circuits) + ")"};
}

Text mixedQuantities()
{
    return {"電力量（kWh、kvarh）の列と電力（kW、kvar）の列が混ざっています",
        "the columns mix energies (kWh, kvarh) with powers (kW, kvar)"};
}

Text signedAndSplit()
{
    return {"無効電力量の列と遅れ・進みの列が両方あります",
        "the file has a signed reactive column and lag or lead columns"};
}

Text leadWithoutLag()
{
    return {"進み無効電力量の列だけがあり、遅れ無効電力量の列がありません",
        "the file has a leading reactive column without a lagging one"};
}

// The column numbers arrive already counted from 1; the reader adds 1 to its indices before
// calling.
Text sameRoleTwice(
    std::size_t firstColumn, std::string_view firstHeading, std::size_t secondColumn, std::string_view secondHeading)
{
    return {number(firstColumn) + " 列目「" + str(firstHeading) + "」と " + number(secondColumn) + " 列目「"
            + str(secondHeading) + "」が、同じ値の列です",
        "columns " + number(firstColumn) + " (" + str(firstHeading) + ") and " + number(secondColumn) + " ("
            + str(secondHeading) + ") hold the same figure"};
}

Text slotHeadingsUneven()
{
    return {"時間帯の見出しのコマの長さがそろっていません", "the slots named by the headings are not of one length"};
}

// Used when a slot heading gives only an end of midnight (0) while slots are marked by their end:
// such a slot would begin before its own day.
Text slotStartAtMidnightEnd(std::string_view heading)
{
    return {"見出し「" + str(heading)
            + "」はコマの終わりの時刻になりません（コマの始まりで記録したファイルならそう指定してください）",
        "the heading \"" + str(heading)
            + "\" cannot be the end of a slot (state that the file marks the start of each slot, if it does)"};
}

// Only lengths from 1 to 60 that divide 60 are read, e.g. 15 or 30 but not 7 or 90.
Text slotLength(int minutes)
{
    return {"コマの長さ " + std::to_string(minutes) + " 分は読めません（1 時間を割り切る 1～60 分）",
        "a slot of " + std::to_string(minutes) + " minutes cannot be read (1 to 60 minutes that divide an hour)"};
}

Text tooFewSlots()
{
    return {"コマの長さを時刻から決めるには、二つ以上のコマが要ります",
        "at least two slots are needed to tell the slots' length from their time stamps"};
}

// The refused row's problem text is Japanese, so only the Japanese wording quotes it; the English
// wording gives the line and the heading alone.
Text tooFewSlotsRead(std::size_t line, std::string_view heading, std::string_view problem)
{
    const std::string where = std::to_string(line) + " 行目「" + std::string(heading) + "」：" + std::string(problem);
    return {"読めたコマが二つに足りません（最初に読めなかったのは " + where + "）",
        "fewer than two slots could be read (the first row refused: line " + std::to_string(line) + ", \""
            + std::string(heading) + "\")"};
}

// The multiplier is quoted exactly as it was typed, blanks included.
Text unreadableMultiplier(std::string_view typed)
{
    return {"乗率「" + str(typed) + "」は 0 より大きい半角数字ではありません",
        "the multiplier \"" + str(typed) + "\" is no number above 0"};
}

Text noAssignedHeading(std::string_view heading)
{
    return {"指定した見出し「" + str(heading) + "」の列がありません",
        "no column has the assigned heading \"" + str(heading) + "\""};
}

} // namespace kandelo::interval::message
