#pragma once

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
inline constexpr std::string_view ReadingDayNote = "検針日は 1 日から 28 日までです：暦の月で集計しました";
inline constexpr std::string_view RuleNote =
    "請求上の力率は、8時～22時のコマの有効電力量と遅れ無効電力量（進みは数えません）の月の合計から、小数点以下第1位を四"
    "捨五入した整数％（100％まで）です";
inline constexpr std::string_view StayNote =
    "常時接続できる容量：軽負荷（夜間と休日）のどのコマでも進みにならない最大の標準容量（許した割合までの進みは認めます"
    "）。負荷の無効電力は、測った値に設置中のコンデンサを足したものです";

} // namespace kandelo::interval
