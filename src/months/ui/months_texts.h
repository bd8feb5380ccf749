#pragma once

#include <string_view>

// What the window 月別の力率 says besides its figures: its commands, its
// dialogs and its messages, each written once.

namespace kandelo::months::window {

inline constexpr std::string_view FileMenu = "ファイル(&F)";
inline constexpr std::string_view EditMenu = "編集(&E)";
inline constexpr std::string_view SaveCommand = "上書き保存(&S)";
inline constexpr std::string_view PdfCommand = "PDFで保存(&D)...";
inline constexpr std::string_view PrintCommand = "印刷(&P)...";
inline constexpr std::string_view CloseCommand = "閉じる(&C)";
inline constexpr std::string_view UndoCommand = "元に戻す(&U)";
inline constexpr std::string_view RedoCommand = "やり直し(&R)";
inline constexpr std::string_view CopyResultCommand = "結果をコピー(&C)";
inline constexpr std::string_view ClearCommand = "選んだセルを消す(&D)";

// The steps of the table, as the undo command names them; the paste is a command too.
inline constexpr std::string_view EditStep = "入力";
inline constexpr std::string_view PasteStep = "貼り付け";
inline constexpr std::string_view ClearStep = "削除";

// The dialogs' titles, which the commands that open them take, the file
// types they offer and the files they propose.
inline constexpr std::string_view OpenTitle = "開く";
inline constexpr std::string_view SaveAsTitle = "名前を付けて保存";
inline constexpr std::string_view CsvFilter = "CSV (*.csv)";
inline constexpr std::string_view Utf8WithBomFilter = "CSV UTF-8 BOM付き (*.csv)";
inline constexpr std::string_view Utf8Filter = "CSV UTF-8 (*.csv)";
inline constexpr std::string_view Cp932Filter = "CSV Shift_JIS (*.csv)";
inline constexpr std::string_view FileName = "月別の力率";           // .csv, .pdf
inline constexpr std::string_view CustomersFileName = "_月別の力率"; // after the customer

// The questions and messages; %1 is a file, or the character, %2 its line and %3 SaveAsTitle.
inline constexpr std::string_view SaveChangesQuestion = "変更を保存しますか？";
inline constexpr std::string_view NotOpened = "開けませんでした：%1";
inline constexpr std::string_view NotSaved = "保存できませんでした：%1";
inline constexpr std::string_view Saved = "保存しました：%1";
inline constexpr std::string_view NotInShiftJis =
    "「%1」（%2 行目）は Shift_JIS で書けない文字のため、保存していません。"
    "「%3」で CSV UTF-8 を選べば保存できます";

// The parts of the window as a screen reader names them, and the mark before
// each of the plan's notes, on the screen and on the page.
inline constexpr std::string_view TableName = "月ごとの検針値と計算結果";
inline constexpr std::string_view PlanName = "計画";
inline constexpr std::string_view PlanItemHeading = "項目";
inline constexpr std::string_view PlanValueHeading = "値";
inline constexpr std::string_view ChartsName = "グラフ：請求上の力率と必要容量";
inline constexpr std::string_view NoteBullet = "・";

} // namespace kandelo::months::window
