#pragma once

#include "months/captions.h"

#include <array>
#include <string_view>

// What names each figure of the interval data's results: the columns of a
// month, the plan of the capacitor to keep, and what is said of them. The
// command line, a window and its report all take them from here.

namespace kandelo::interval {

inline constexpr std::string_view WindowTitle = "時間帯別の力率";

// The columns of a month, in order.
enum class MonthColumn : std::size_t {
    Label,             // 年月
    Slots,             // コマ数
    Missing,           // 欠測のコマ数
    Active,            // 有効電力量（kWh）
    BilledActive,      // 力測有効電力量（kWh）
    BilledLag,         // 力測無効電力量（kvarh）
    BilledPf,          // 請求上の力率（％）
    LeadingSlots,      // 進みのコマ数
    LightLeadingSlots, // 軽負荷時の進みのコマ数
    WorstLead,         // 最大の進み（kvar）
    Notes,             // 注意
};
inline constexpr std::size_t MonthColumnCount = 11;
inline constexpr std::array<std::string_view, MonthColumnCount> MonthHeadings{
    "年月",
    "コマ数",
    "欠測のコマ数",
    "有効電力量（kWh）",
    "力測有効電力量（kWh）",
    "力測無効電力量（kvarh）",
    "請求上の力率（％）",
    "進みのコマ数",
    "軽負荷時の進みのコマ数",
    "最大の進み（kvar）",
    "注意",
};

// The plan of the capacitor to keep, caption by caption, in this order.
inline constexpr std::string_view InstalledCaption = "設置中のコンデンサ（kvar）";
inline constexpr std::string_view StayCaption = "常時接続できる容量（kvar）";
inline constexpr std::string_view CompositionCaption = "構成";
inline constexpr std::string_view OpenCaption = "開放する容量（kvar）";
inline constexpr std::string_view SlotLengthCaption = "コマの長さ（分）";
inline constexpr std::string_view FrequencyCaption = "周波数";
inline constexpr std::string_view AllowedShareCaption = "軽負荷時に進んでよいコマの割合（％）";
inline constexpr std::string_view LightLoadSlotsCaption = "軽負荷のコマ数";
inline constexpr std::string_view AssumedPfCaption = "軽負荷時の力率の仮定（％）";
inline constexpr std::string_view NoteCaption = "注意";

// What the window and its report say the figures were worked out for.
inline constexpr std::string_view FileCaption = "ファイル";
inline constexpr std::string_view TypedSizeCaption = "確認する容量（kvar）";
inline constexpr std::string_view MeterReadingDayCaption = "検針日";
inline constexpr std::string_view DaysOffCaption = "休日";
inline constexpr std::string_view SaturdaysCaption = "土曜日";
inline constexpr std::string_view SundaysCaption = "日曜日";
inline constexpr std::string_view HolidaysCaption = "祝日";
inline constexpr std::string_view YearEndCaption = "年末年始（12/29～1/3）";
inline constexpr std::string_view OwnDaysOffCaption = "ほかの休日（お盆、休業日など）";
inline constexpr std::string_view NightCaption = "夜間";
inline constexpr std::string_view NightFromCaption = "夜間の始まり";
inline constexpr std::string_view NightToCaption = "夜間の終わり";
inline constexpr std::string_view SlotMarkCaption = "コマの時刻";
inline constexpr std::string_view SlotEndText = "終わりの時刻";
inline constexpr std::string_view SlotStartText = "始まりの時刻";
inline constexpr std::string_view CircuitCaption = "回路";
inline constexpr std::string_view MultiplierCaption = "乗率";
inline constexpr std::string_view MonthsTableCaption = "月ごとの請求上の力率（過去の実績）";
inline constexpr std::string_view ChecksTableCaption = "軽負荷時の進みの確認";
inline constexpr std::string_view PlanCaption = "常時接続できる容量と開放する容量";
inline constexpr std::string_view TimeChartCaption = "有効電力と力率の推移";
inline constexpr std::string_view ReactiveMapCaption = "曜日と時刻ごとの無効電力（設置中のコンデンサ込み）";
inline constexpr std::string_view LightLoadChartCaption = "軽負荷時の負荷の無効電力（大きい順）";
inline constexpr std::string_view BankChartCaption = "請求上の力率（月別）";
inline constexpr std::string_view PlanItemCaption = "項目";
inline constexpr std::string_view PlanValueCaption = "値";
inline constexpr std::string_view AssignCaption = "列の割り当て";
inline constexpr std::string_view UnusedColumnText = "（使わない）";

// The light-load check of one capacity, column by column.
inline constexpr std::string_view CheckKindCaption = "種類";
inline constexpr std::string_view CheckCapacityCaption = "容量（kvar）";
inline constexpr std::string_view CheckDayCaption = "平日昼間の進みのコマ数";
inline constexpr std::string_view CheckNightCaption = "夜間の進みのコマ数";
inline constexpr std::string_view CheckDayOffCaption = "休日の進みのコマ数";
inline constexpr std::string_view CheckShareCaption = "軽負荷時間の進みの割合（％）";
inline constexpr std::string_view CheckWorstCaption = "最大の進み（kvar）";
inline constexpr std::string_view CheckWhenCaption = "その時刻";
inline constexpr std::string_view ConnectedText = "設置中";
inline constexpr std::string_view TypedText = "入力した容量";
inline constexpr std::string_view StandardText = "標準容量";

// What is said of a month, of the plan and of the whole.
inline constexpr std::string_view NoteSeparator = "／";
inline constexpr std::string_view MissingNote = "欠測があります（この月の値は不完全です）";
inline constexpr std::string_view StartsLateNote = "月の途中からの記録です";
inline constexpr std::string_view EndsEarlyNote = "月の途中までの記録です";
inline constexpr std::string_view NoSlotNote = "記録がありません";
inline constexpr std::string_view BillNotWholeNote = "：請求書の力率は 1 から 100 までの整数です";
inline constexpr std::string_view BillDiffersNote =
    "と合いません：乗率、回路、コマの時刻の付け方（始まりか終わりか）、欠測がよくある原因です";
inline constexpr std::string_view ActiveOnlyNote =
    "無効電力量のないファイルです：力率と進みは出せません（時間帯別の負荷と軽負荷時の電力のみ）";
inline constexpr std::string_view EstimateNote =
    "無効電力量のないファイルのため、軽負荷時の無効電力は仮定した力率からの推定です：容量はすべて推定値です";
inline constexpr std::string_view AssumeForEstimateNote =
    "無効電力量のないファイルです：軽負荷時の力率を仮定すれば、常時接続できる容量を推定します";
inline constexpr std::string_view ChooseFrequencyNote =
    "周波数（50Hzか60Hz）を選ぶと、常時接続できる標準容量を出します";
inline constexpr std::string_view NoLightLoadNote = "軽負荷のコマがないため、常時接続できる容量は出せません";
inline constexpr std::string_view NothingStaysText = "なし";
inline constexpr std::string_view NoneChosenText = "なし"; // no days off, no night
inline constexpr std::string_view NoNightNote =
    "夜間の始まりと終わりが同じ時刻のため、平日の夜間はありません：軽負荷は休日だけです";
inline constexpr std::string_view ReadingDayNote = "検針日は 1 日から 28 日までです：暦の月で集計しました";
inline constexpr std::string_view RuleNote =
    "請求上の力率は、8時～22時のコマの有効電力量と遅れ無効電力量（進みは数えません）の月の合計から、小数点以下第1位を四"
    "捨五入した整数％（100％まで）です";
inline constexpr std::string_view StayNote =
    "常時接続できる容量：軽負荷（夜間と休日）のどのコマでも進みにならない最大の標準容量（許した割合までの進みは認めます"
    "）。負荷の無効電力は、測った値に設置中のコンデンサを足したものです";

// The automatic bank: what is typed, the columns a month gains before 注意,
// the figures the plan gains (after the fixed part, 自動部分 and 全体, whose
// captions are the months window's), and what is said of it.
inline constexpr std::string_view StepsCaption = "自動ステップ";
inline constexpr std::string_view BankMonthsCaption = "自動ステップを入れたときの月ごとの請求上の力率";
inline constexpr std::string_view BankPlanCaption = "自動ステップの計画と調整器の設定";
inline constexpr std::string_view ProposalText = "auto";
inline constexpr std::string_view ProposalWord = "自動";
inline constexpr std::string_view StepSeparator = "＋";
inline constexpr std::size_t BankColumnCount = 2;
inline constexpr std::array<std::string_view, BankColumnCount> BankHeadings{"自動の力率（％）", "開閉回数"};
inline constexpr std::string_view ContractCaption = "契約電力（kW）";
inline constexpr std::string_view UnitPriceCaption = "基本料金単価（円/kW）";
inline constexpr std::string_view FixedAloneTotalCaption = "節減額合計 固定部分のみ（円）";
// The window's and the report's months of the bank also show each month's saving.
inline constexpr std::string_view FixedAloneYenCaption = "節減額 固定部分のみ（円）";
inline constexpr std::string_view BankYenCaption =
    months::ComputedHeadings[static_cast<std::size_t>(months::Computed::FixedAutoYen)];
inline constexpr std::string_view MonthsShortCaption = "目標に届かない月数";
inline constexpr std::string_view SwitchingsAverageCaption = "開閉回数の平均（回/日）";
inline constexpr std::string_view SwitchingsMostCaption = "開閉回数の最多（回/日）";
inline constexpr std::string_view SwitchingsMostDayCaption = "開閉回数が最多の日";
inline constexpr std::string_view BankLeadingCaption = "固定＋自動で進みのコマ数";
inline constexpr std::string_view BankLightLeadingCaption = "固定＋自動で軽負荷時に進みのコマ数";
// The controller's settings, in the order an installer keys them in; each
// output's caption is OutputCaption, its number and OutputUnit: 出力1（kvar）.
inline constexpr std::string_view OutputsCaption = "使用する出力の数";
inline constexpr std::string_view OutputCaption = "出力";
inline constexpr std::string_view OutputUnit = "（kvar）";

inline constexpr std::string_view StepsNotANumber = "は半角数字の容量ではありません";
inline constexpr std::string_view StepsNotStandard = "の標準容量ではありません";
inline constexpr std::string_view StepsEmptyPart = "「＋」の前か後に容量がありません";
inline constexpr std::string_view StepsTooMany = "ステップは 12 までです";
inline constexpr std::string_view StepsWantedNote =
    "自動ステップを 50＋50＋50 のように入力するか、［提案］を押してください";
inline constexpr std::string_view BankNeedsFrequencyNote = "自動ステップ：周波数（50Hzか60Hz）を選んでください";
inline constexpr std::string_view BankNeedsTargetNote = "自動ステップ：目標力率を入力してください";
inline constexpr std::string_view BankNeedsReactiveNote =
    "無効電力量のないファイルのため、自動ステップの計算はできません";
inline constexpr std::string_view BankNeedsFixedPartNote =
    "常時接続できる容量が出せないため、固定部分を 0 としました（固定部分は入力もできます）";
inline constexpr std::string_view SlotRuleNote = "自動ステップは、コマごとに、目標力率に届く最小の組み合わせを入れます"
                                                 "（進みにはしません）。どれでも届かないコマでは、"
                                                 "進みにならない最大の組み合わせです。固定部分は常に入っています";
inline constexpr std::string_view SwitchingsNote =
    "開閉回数は、コマごとの平均から数えた少なめの値です（実際の調整器はコマの中でも入り切りします）";
inline constexpr std::string_view ProposalNote =
    "自動ステップの提案：標準容量の同じ大きさのステップ 1～6 台のうち、すべての月の請求上の力率が目標に届く最小の容量"
    "（同じ容量なら台数の少ないもの）です";
inline constexpr std::string_view ProposalShortNote = "どの提案でも目標に届かない月があります：目標に足りないポイントの"
                                                      "月の合計が最も少ないもの（同じなら容量の小さいもの、"
                                                      "台数の少ないもの）を示しました";
inline constexpr std::string_view StepsShortNote = "この自動ステップでは目標に届かない月があります";
inline constexpr std::string_view FixedAloneReachesNote =
    "固定部分だけで、すべての月の請求上の力率が目標に届いています";
inline constexpr std::string_view FixedAloneLeadsNote =
    "固定部分だけで進みになるコマがあります（そのコマでは自動ステップはすべて切れています）";
inline constexpr std::string_view ChargeFiguresNote = "節減額には、契約電力と基本料金単価の両方が要ります";

} // namespace kandelo::interval
