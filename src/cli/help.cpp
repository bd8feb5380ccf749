/*
 * Holds the text that --help prints: each form of the command line, every option with what it
 * takes, and the three exit statuses, in Japanese and then in English.
 */
#include "cli/help.h"

namespace kandelo::cli {

// Returns a view of a string literal, which lives as long as the program, so the view stays valid
// and a caller may keep it. Nothing is allocated and nothing can fail. Some of what the text says
// is checked in cli/invocation.cpp. "--months FILE" or "--interval FILE" on its own opens the
// window because the mode option is the only option given. Adding -o or --frequency makes it
// compute on the command line instead. --interval without --frequency is a usage error.
std::string_view helpText()
{
    // This is a raw literal, so the quotes, the "|" signs and the line breaks stand as written. It
    // begins at the usage heading with no leading newline and ends with one. The statuses 0, 1 and
    // 2 at its end are AllRowsComputed, SomeRowsRefused and UsageOrFileError in
    // cli/command_line.h. The pairings it shows follow the Options table: --installed through
    // --cost go only with --interval, and --target and --frequency go with --months or --interval.
    // A change to an option belongs both here and in that table.
    return R"(使い方 / Usage:
  kandelo                                     画面で計算します / the screens
  kandelo --batch 入力.csv [-o 出力.csv] [--encoding 文字コード]
          [--input-encoding 文字コード]
  kandelo --months [月別.csv]                 月別の力率の画面 / the months' window
  kandelo --months 月別.csv --frequency 50|60 [--target 目標力率]
          [-o 出力.csv] [--encoding 文字コード] [--input-encoding 文字コード]
  kandelo --interval [時間帯別.csv]            時間帯別の力率の画面 / the interval window
  kandelo --interval 時間帯別.csv --frequency 50|60 [--installed 容量]
          [--circuit 回路] [--slot-start] [--column 役割=見出し]...
          [--steps ステップ|auto [--target 目標力率] [--fixed 容量]
           [--contract 契約電力 --unit-price 単価] [--cost 費用]]
          [-o 出力.csv] [--encoding 文字コード] [--input-encoding 文字コード]
  kandelo --help | --version

--batch 入力.csv
    お客さまごとの検針値の CSV を一行ずつ計算し、
    画面と同じ文字で結果を書きます。
    「-」は標準入力です。見出しで列を探します（順不同）:
      有効電力量 または kwh      （必須）
      無効電力量 または kvarh    （必須、進みはマイナス）
      積算時間   または hours    （目標力率と一緒に）
      目標力率   または target   （積算時間と一緒に）
      契約電力   または contract_kw（基本料金単価と一緒に）
      基本料金単価 または unit_price（契約電力と一緒に）
    見出しは名前だけか、名前と単位です（有効電力量kWh、
    有効電力量（kWh）、契約電力（ｋW）など。全角の英数字も
    読みます）。ほかの列はそのまま残ります。
    見出しより項目の多い行は計算せず、エラーの列に書きます。
    容量計算の行には標準品の容量、構成、設置後の力率と、
    契約電力と単価があれば基本料金の節減額（円／月、数字のみ）も
    書きます。このプログラムの結果のファイルは計算し直します。
    Computes each row of a CSV file of meter readings, one customer a row,
    and writes the texts the screens show for it. "-" reads standard input.
    Columns are found by their heading, in any order: 有効電力量 or kwh
    (required), 無効電力量 or kvarh (required; negative when leading),
    積算時間 or hours and 目標力率 or target (both, for the capacitor sizing),
    契約電力 or contract_kw and 基本料金単価 or unit_price (both, for the
    saving on the basic charge).
    A heading is the name alone or with its unit (有効電力量kWh, kwh (kWh),
    契約電力（ｋW）), full-width letters and digits read as half-width ones.
    Other columns are carried through. A row with more fields than the
    heading is not computed; the error column says so. A sized row also
    gives the standard unit of each frequency, its units and the power factor
    it gives, and with a contract and its unit price the saving a month, in
    yen as a plain number. A result file of this program is computed anew.
--months 月別.csv
    お客さまの月ごとの検針値（一行が一か月、36か月まで。指示数なら
    起点の行も）から、
    請求上の力率、平均電力、目標力率までの必要容量、固定のみと
    固定＋自動のコンデンサの力率と節減額を列に書き、空の行のあとに
    計画（固定のみ（kvar）、固定部分、自動部分、全体、節減額合計、
    月数など）を見出しと値の行で書きます。列の見出し:
      年月、日数（積算時間は14時間×日数）または 積算時間、
      有効電力量 と 無効電力量（力測用）、または 有効指示数 と
      無効指示数 と 乗率（前の行の指示数との差×乗率）、
      契約電力、基本料金単価、請求書の力率（いずれも任意）
    画面で保存したファイルも、この結果のファイルも読み直せます。
    -o がなければ、「--months 月別.csv」だけで画面が開きます。
    From a customer's months (a row a month, up to 36, and the starting
    point of register readings), writes the power factor billed, the
    average powers, the capacity needed for the target, and the power factor
    and saving of a fixed and of a fixed-and-automatic capacitor; then,
    after an empty row, the plan as caption-and-value rows.
    Columns: 年月 (month), 日数 (days; 14 h a day) or 積算時間 (hours),
    有効電力量 and 無効電力量 (kwh, kvarh of the power-factor period), or
    有効指示数, 無効指示数 and 乗率 (register readings and multiplier),
    and optional 契約電力, 基本料金単価 and 請求書の力率 (billed_pf).
    "--months FILE" alone opens the window instead (where there is no
    display, it says how to work the file out without it).
--interval 時間帯別.csv
    電力量計やロガーのコマごとのファイル（一行が一コマ、または
    一行が一日で 48 列の 30 分値）から、月ごとに 8 時から 22 時の
    コマで請求上の力率を組み直し、軽負荷時（夜間と休日）に進みとなる
    コマ、常時接続できる容量と開放する容量を書きます。
    月ごとの行（年月、コマ数、欠測のコマ数、…、注意）、空の行、
    計画（設置中のコンデンサ（kvar）、常時接続できる容量（kvar）、
    構成、開放する容量（kvar）、コマの長さ（分）など）の順です。
    From a meter's or a logger's interval file (a row a slot, or a row a
    day of 48 half-hour values), rebuilds each month's billed power factor
    from the slots of 8:00 to 22:00, and finds the slots that lead at light
    load (nights and days off), the capacity that can stay connected and
    the capacity to open. Writes a row a month, an empty row, and the plan
    as caption-and-value rows.
--installed 容量
    記録中に接続していたコンデンサ（kvar、既定は 0）。
    The capacitor connected while the file was recorded (kvar; 0 by default).
--circuit 回路
    回路が複数あるファイルの、どの回路か（1 から）。
    Which circuit of a file of several (from 1).
--slot-start
    時刻がコマの始まりのファイルです（既定はコマの終わり）。
    The file's time stamps mark the start of each slot (by default its end).
--column 役割=見出し
    見出しで分からない列の役割（何度でも）。役割:
      datetime date time kwh wh kvarh varh lag_kvarh lag_varh
      lead_kvarh lead_varh kw w kvar var lag_kvar lag_var lead_kvar lead_var
    （kvarh、varh、kvar、var は進みが負、lead_ は符号によらず進み）
    The role of a column whose heading the program does not know, as often
    as needed (kvarh, varh, kvar and var signed, negative leading).
--steps 50+100+100 | auto
    自動コンデンサのステップ（標準容量を + でつなぐ）、または auto で
    提案させます。月ごとの行に 自動の力率（％） と 開閉回数 を、
    計画に固定部分、自動ステップ、自動部分、全体と節減額を加えます。
    The steps of an automatic bank (standard units joined by +), or auto
    for a proposal: each month gains the power factor with the bank and its
    switchings, and the plan the fixed part, the steps, the automatic part,
    the whole and the savings.
--fixed 容量
    自動コンデンサと一緒に常時接続する固定部分（kvar、既定は常時接続
    できる容量）。The fixed part (kvar; by default the capacity that can
    stay connected).
--contract 契約電力, --unit-price 単価, --cost 費用
    節減額のための契約電力（kW）と基本料金単価（円/kW）、回収年数の
    ための費用（円）。The contract (kW) and the unit price (yen/kW) for the
    savings, and the cost (yen) for the payback.
--frequency 50 | 60
    標準品の系列の周波数（50、60、50Hz か 60Hz）。--months では
    ファイルになければ必須で、ファイルにもあれば、こちらを使います。
    --interval では必須です。
    The frequency of the standard units (50, 60, 50Hz or 60Hz). --months:
    required where the file has none; given here, it takes the place of
    the file's. --interval: required.
--target 目標力率
    目標力率（％、0 より大きく 100 以下）。--months では、ファイルに
    なければ必須で、ファイルにもあれば、こちらを使います。--interval
    では自動コンデンサの目標です。
    The target power factor, % (above 0, at most 100). --months: required
    where the file has none; given here, it takes the place of the file's.
    --interval: the automatic bank's target.
-o, --output 出力.csv
    結果の書き先。省略すると標準出力です。
    書き終えてから置き換えます（権限は元のまま）。
    Where the result goes; standard output without it. The file is only
    replaced once the result is complete, and keeps its permissions.
--encoding utf-8-bom | utf-8 | cp932
    結果の文字コード（既定は BOM 付き UTF-8）。
    The encoding of the result (UTF-8 with a byte-order mark by default, so
    spreadsheet programs read it right).
--input-encoding utf-8 | cp932
    入力の文字コード。省略すると UTF-8 と Shift_JIS（CP932）を
    ファイル全体から判別します。
    The encoding of the input. Without it, UTF-8 (with or without a
    byte-order mark) and Shift_JIS (CP932) are told apart from the whole file.
-h, --help
    この説明 / this help
--version
    版 / the version

終了コード / Exit status:
  0  すべての行を計算しました / every row was computed
  1  エラーの列にメッセージがある行があります（--months では、
     計算に入れなかった月や誤った入力があるか、計画が出せません。
     --interval では、誤った入力、欠測のコマ、請求書と合わない力率が
     あります）。CP932 にない文字を「?」として書いたときも 1 です
     / some rows carry a message in the error column (--months: a month
       was left out, a figure or setting is wrong, or no plan could be
       worked out; --interval: a bad input, a missing slot, or a bill that
       differs); also when characters CP932 cannot hold were written as "?"
  2  使い方、ファイルまたは入力の誤り、メモリー不足（標準エラーに一行）
     / a usage, file or input error, or memory running out
       (one line on standard error)
)";
}

} // namespace kandelo::cli
