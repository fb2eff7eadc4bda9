<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>faretool</name>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: 書き込めません: %2</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ファイルではなくフォルダです</translation>
    </message>
    <message>
        <source>not an ordinary file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>a link that leads to no file (%1)</source>
        <translation>リンクの先にファイルがありません（%1）</translation>
    </message>
    <message>
        <source>larger than %1 MB</source>
        <translation>%1 MB を超えています</translation>
    </message>
    <message>
        <source>too short for a record count: not a fare file</source>
        <translation>レコード数を読むには短すぎます（運賃ファイルではありません）</translation>
    </message>
    <message>
        <source>the record count is %1 (a fare file holds 1 to %2 stops): not a fare file</source>
        <translation>レコード数が %1 です（運賃ファイルは 1 から %2 停留所）。運賃ファイルではありません</translation>
    </message>
    <message>
        <source>the file ends before its %1 records do: damaged or not a fare file</source>
        <translation>%1 件のレコードの途中でファイルが終わっています（壊れているか、運賃ファイルではありません）</translation>
    </message>
    <message>
        <source>--encoding takes cp932, utf-8 or utf-8-bom, not &quot;%1&quot;</source>
        <translation>--encoding に指定できるのは cp932・utf-8・utf-8-bom です（「%1」は指定できません）</translation>
    </message>
    <message>
        <source>standard output: cannot be written: %1</source>
        <translation>標準出力: 書き込めません: %1</translation>
    </message>
    <message>
        <source>problems found: %1; nothing written</source>
        <translation>問題が %1 件あったため、何も書きませんでした</translation>
    </message>
    <message>
        <source>info needs FILE.hy3</source>
        <translation>info には FILE.hy3 を指定してください</translation>
    </message>
    <message>
        <source>nothing suspicious</source>
        <translation>気になる点はありません</translation>
    </message>
    <message>
        <source>findings: %1</source>
        <translation>気になる点: %1 件</translation>
    </message>
    <message>
        <source>%1: the feed cannot be imported; nothing written</source>
        <translation>%1: このフィードは取り込めないため、何も書きませんでした</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>all</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>routes needs FEED_DIR</source>
        <translation>routes には FEED_DIR を指定してください</translation>
    </message>
    <message>
        <source>route_id	number	short name	long name	agency	trips	directions	most stops	fares</source>
        <translation>route_id	系統番号	略称	名称	事業者	便数	方向	最多停留所数	運賃</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>注: %1</translation>
    </message>
    <message>
        <source>route %1 not imported: %2</source>
        <translation>系統 %1 は取り込みませんでした: %2</translation>
    </message>
    <message>
        <source>route %1 (%2), trip %3: %4 stops</source>
        <translation>系統 %1（%2）、便 %3: %4 停留所</translation>
    </message>
    <message>
        <source>wrote %1 and %2</source>
        <translation>%1 と %2 を書きました</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>書き込まれていないファイル: %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値を指定してください</translation>
    </message>
    <message>
        <source>--direction takes 0 or 1 (the direction_id of the trips), not &quot;%1&quot;</source>
        <translation>--direction に指定できるのは 0 か 1（便の direction_id）です（「%1」は指定できません）</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>「%1」というオプションはありません</translation>
    </message>
    <message>
        <source>--all gives each route its suggested number; --number goes with --route</source>
        <translation>--all では各系統に提案の系統番号を付けます。--number は --route と使ってください</translation>
    </message>
    <message>
        <source>the route number &quot;%1&quot; cannot be keyed on the console (1 to 5 digits)</source>
        <translation>系統番号「%1」は操作盤で入力できません（1 から 5 桁）</translation>
    </message>
    <message>
        <source>route %1 has no route number the console can key; give one with --number</source>
        <translation>系統 %1 には操作盤で入力できる系統番号がありません。--number で指定してください</translation>
    </message>
    <message>
        <source>%1: cannot create the folder</source>
        <translation>%1: フォルダを作れません</translation>
    </message>
    <message>
        <source>route %1 not imported: no route number is left</source>
        <translation>系統 %1 は取り込みませんでした: 空いている系統番号がありません</translation>
    </message>
    <message>
        <source>imported %1 of %2 routes</source>
        <translation>%2 系統のうち %1 系統を取り込みました</translation>
    </message>
    <message>
        <source>not imported: %1</source>
        <translation>取り込まなかった系統: %1</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>「%1」というコマンドはありません</translation>
    </message>
    <message>
        <source>reading needs FILE (a broadcast script) or - (lines from standard input)</source>
        <translation>reading には FILE（放送データ）か -（標準入力の行）を指定してください</translation>
    </message>
    <message>
        <source>%1:%2: binary data, not text (it holds control characters such as NUL)</source>
        <translation>%1:%2: テキストではなくバイナリデータです（NUL などの制御文字を含みます）</translation>
    </message>
    <message>
        <source>%1:%2: the text is UTF-16; save it in UTF-8 or Shift_JIS (code page 932)</source>
        <translation>%1:%2: 文字コードが UTF-16 です。UTF-8 か Shift_JIS（コードページ 932）で保存してください</translation>
    </message>
    <message>
        <source>%1:%2: the text is neither UTF-8 nor Shift_JIS (code page 932)</source>
        <translation>%1:%2: 文字コードが UTF-8 でも Shift_JIS（コードページ 932）でもありません</translation>
    </message>
    <message>
        <source>%1:%2: the line is longer than %3 bytes; an announcement is a sentence or two</source>
        <translation>%1:%2: 行が %3 バイトより長いです（放送文は一、二文です）</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>note: %1 is UTF-8 without a byte-order mark; FD40 reads it as Shift_JIS (code page 932): save it in Shift_JIS or with a byte-order mark</source>
        <translation>注意: %1 は BOM のない UTF-8 です。FD40 は Shift_JIS（コードページ 932）として読みます。Shift_JIS か BOM 付きで保存してください</translation>
    </message>
    <message>
        <source>%1: %2 readings, %3 bad lines skipped</source>
        <translation>%1: 読み %2 件、正しくない行 %3 行を飛ばしました</translation>
    </message>
    <message>
        <source>%1: not used: %2</source>
        <translation>%1: 使いません: %2</translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation>テキストファイルではありません</translation>
    </message>
    <message>
        <source>not in the dictionaries</source>
        <translation>辞書にない語</translation>
    </message>
    <message>
        <source>read kanji by kanji</source>
        <translation>漢字1字ずつの読み</translation>
    </message>
    <message>
        <source>reads more than one way</source>
        <translation>読み方が一つに決まらない</translation>
    </message>
    <message>
        <source>%1 of %2 lines marked &quot;?&quot;: their readings are uncertain; give the words named readings in yomi.csv</source>
        <translation>%2 行のうち %1 行に「?」: 読みが確かではありません。示した語の読みを yomi.csv に書いてください</translation>
    </message>
    <message>
        <source>the UTF-8 IPA dictionary for MeCab is not installed</source>
        <translation>MeCab の UTF-8 版 IPA 辞書がインストールされていません</translation>
    </message>
    <message>
        <source>note: the bus dictionary was not found; reading with the IPA dictionary alone</source>
        <translation>注意: バス用語辞書が見つかりません。IPA 辞書だけで読みます</translation>
    </message>
    <message>
        <source>route %1 cannot be imported: %2</source>
        <translation>系統 %1 は取り込めません: %2</translation>
    </message>
    <message>
        <source>%1: no routes listed: the feed has the problems above</source>
        <translation>%1: 系統を一覧にできません: フィードに上記の問題があります</translation>
    </message>
    <message>
        <source>out of memory: the system could not give the memory the work needs; stopped</source>
        <translation>メモリが足りません: 処理に必要なメモリをシステムから確保できなかったため、中止しました</translation>
    </message>
    <message>
        <source>%1 of route %2 has %3 characters</source>
        <translation>系統 %2 の %1 が %3 文字あります</translation>
    </message>
    <message>
        <source>stop_name of stop %1 has %2 characters</source>
        <translation>停留所 %1 の stop_name が %2 文字あります</translation>
    </message>
    <message>
        <source>route %1 not imported: %2: its broadcast script would be %3 bytes, more than the %4 MB FD40 reads</source>
        <translation>系統 %1 は取り込みませんでした: %2。放送スクリプトが %3 バイトになり、FD40 が読む %4 MB を超えます</translation>
    </message>
    <message>
        <source>usage:
  faretool to-csv FILE.hy3 [OUT.csv] [--encoding E] [--force]
                                         fare file to CSV (standard output without OUT): UTF-8
                                         with a byte-order mark, or E: cp932, utf-8, utf-8-bom
  faretool from-csv FILE.csv OUT.hy3 [--force]
                                         CSV in UTF-8 or Shift_JIS (told from the bytes) to
                                         fare file; nothing is written on any problem
  faretool info FILE.hy3                 stops, ticket numbers, fares and anything suspicious
  faretool routes FEED_DIR               the routes of a GTFS or GTFS-JP feed, one a line:
                                         route_id, suggested route number, short and long
                                         name, agency, trips, directions, most stops of a
                                         trip, and how many fares of the route resolve
  faretool import-gtfs FEED_DIR (--route ID | --all) [--direction D] [--number N] [--force]
                       (OUT_DIR | --fare-folder DIR --broadcast-folder DIR)
                                         fare file N.hy3 (into the fare folder) and broadcast
                                         script Ntp.csv (into the broadcast folder) of a route
                                         (--all: of every route, each with its suggested
                                         number); OUT_DIR takes both
  faretool reading FILE | - [--check]    the spoken reading of each entry of a broadcast script
                                         (with the yomi.csv beside it), or of each line of input;
                                         --check marks uncertain lines &quot;?&quot; with the words to give
                                         readings in yomi.csv
  faretool COMMAND --help                the help of a command
  faretool --version                     the version of faretool

A file that is there already is replaced only with --force; without it the
command names it and writes nothing. Exit status: 0 when the output is usable,
1 when it is not, 2 when the command line is wrong.
</source>
        <translation>使い方:
  faretool to-csv FILE.hy3 [OUT.csv] [--encoding E] [--force]
                                         運賃ファイルを CSV に（OUT がなければ標準出力へ）。
                                         BOM 付き UTF-8、または E: cp932・utf-8・utf-8-bom
  faretool from-csv FILE.csv OUT.hy3 [--force]
                                         UTF-8 か Shift_JIS（バイト列から判断）の CSV を
                                         運賃ファイルに。問題が一つでもあれば何も書きません
  faretool info FILE.hy3                 停留所、整理券番号、運賃と気になる点
  faretool routes FEED_DIR               GTFS・GTFS-JP フィードの系統を 1 行に一つ:
                                         route_id、提案する系統番号、略称と名称、事業者、
                                         便数、方向、便の最多停留所数、求められる運賃の数
  faretool import-gtfs FEED_DIR (--route ID | --all) [--direction D] [--number N] [--force]
                       (OUT_DIR | --fare-folder DIR --broadcast-folder DIR)
                                         系統の運賃ファイル N.hy3（運賃データのフォルダへ）と
                                         放送スクリプト Ntp.csv（放送用データのフォルダへ）
                                         （--all: 全系統を、それぞれ提案の系統番号で）。
                                         OUT_DIR には両方を書きます
  faretool reading FILE | - [--check]    放送データの各行の読み（横の yomi.csv も使います）、
                                         または標準入力の各行の読み。--check は読みが確かでない
                                         行に「?」と、yomi.csv に読みを書くとよい語を示します
  faretool COMMAND --help                コマンドごとの説明
  faretool --version                     faretool のバージョン

すでにあるファイルは --force のときだけ置き換えます。--force がなければ、その
ファイルを示して何も書きません。終了コード: 出力が使えるとき 0、使えないとき 1、
コマンドラインの誤りは 2。
</translation>
    </message>
    <message>
        <source>usage: faretool to-csv FILE.hy3 [OUT.csv] [--encoding E] [--force]

Writes the fare file as CSV for a spreadsheet or an editor, to OUT.csv or, without
it, to standard output: a header row &quot;stop_name,ticket_number,data1,...&quot;, then one
row a stop; data1 to data40 are the fares of ticket numbers 1 to 40.

  --encoding E   utf-8-bom (the default: UTF-8 with a byte-order mark, which
                 spreadsheets open as UTF-8 by themselves), utf-8, or cp932
                 (Shift_JIS)
  --force        replace OUT.csv if it is there; without it nothing is written
  -h, --help     this help
</source>
        <translation>使い方: faretool to-csv FILE.hy3 [OUT.csv] [--encoding E] [--force]

運賃ファイルを表計算ソフトやエディターで編集できる CSV にして、OUT.csv に（なければ
標準出力に）書きます。見出し行 &quot;stop_name,ticket_number,data1,...&quot; のあと 1 行が一つの
停留所で、data1 から data40 は整理券番号 1 から 40 の運賃です。

  --encoding E   utf-8-bom（省略時。表計算ソフトがそのまま UTF-8 として開く BOM 付き
                 UTF-8）、utf-8、cp932（Shift_JIS）のどれか
  --force        OUT.csv がすでにあれば置き換えます。なければ何も書きません
  -h, --help     この説明
</translation>
    </message>
    <message>
        <source>usage: faretool routes FEED_DIR

Lists the routes of a GTFS or GTFS-JP feed (a folder), one a line, tab-separated:
route_id, the suggested route number, short and long name, agency, trips,
directions, the most stops of a trip, and whether its fares resolve (all, none or
resolved/pairs). The feed is checked first; problems are reported as
FILE:LINE: PROBLEM on standard error.

  -h, --help     this help
</source>
        <translation>使い方: faretool routes FEED_DIR

GTFS・GTFS-JP フィード（フォルダ）の系統を 1 行に一つ、タブ区切りで示します:
route_id、提案する系統番号、略称と名称、事業者、便数、方向、便の最多停留所数、運賃が
求められるか（all、none、または 求められた数/組の数）。先にフィードを検査し、問題は
標準エラーに「ファイル:行: 問題」の形で報告します。

  -h, --help     この説明
</translation>
    </message>
    <message>
        <source>usage: faretool import-gtfs FEED_DIR (--route ID | --all) [OPTIONS] OUT_DIR
       faretool import-gtfs FEED_DIR (--route ID | --all) [OPTIONS]
                            --fare-folder DIR --broadcast-folder DIR

Imports a route of a GTFS or GTFS-JP feed as FD40 reads it: the fare file N.hy3
goes into the fare folder and the broadcast script Ntp.csv into the broadcast
folder, the two data folders of FD40&apos;s options. An installed FD40 keeps them in
~/.local/share/FD40/fare and ~/.local/share/FD40/broadcast. N is the route number
keyed on the console.

  --route ID               the route to import (its route_id; see faretool routes)
  --all                    every route, each under its suggested number
  --direction D            only the trips of direction_id D (0 or 1)
  --number N               the route number, 1 to 5 digits (default: the suggested
                           number of the route); with --route only
  --fare-folder DIR        the folder of the fare files (default: OUT_DIR)
  --broadcast-folder DIR   the folder of the broadcast scripts (default: OUT_DIR)
  --force                  replace files that are there already; without it the
                           import names them and writes nothing
  -h, --help               this help

Before the import the feed is checked; problems are reported as FILE:LINE: PROBLEM.
Nothing is written when a file the import needs is malformed or the route gives no
fare at all. All files of an import are put in place together.
</source>
        <translation>使い方: faretool import-gtfs FEED_DIR (--route ID | --all) [オプション] OUT_DIR
        faretool import-gtfs FEED_DIR (--route ID | --all) [オプション]
                             --fare-folder DIR --broadcast-folder DIR

GTFS・GTFS-JP フィードの系統を FD40 が読む形で取り込みます。運賃ファイル N.hy3 は
運賃データのフォルダに、放送スクリプト Ntp.csv は放送用データのフォルダに入ります。
どちらも FD40 のオプションで指定するフォルダで、インストールした FD40 では
~/.local/share/FD40/fare と ~/.local/share/FD40/broadcast です。N は操作盤で入力する
系統番号です。

  --route ID               取り込む系統（route_id。faretool routes で一覧できます）
  --all                    全系統を、それぞれ提案の系統番号で
  --direction D            direction_id が D（0 か 1）の便だけ
  --number N               系統番号、1 から 5 桁（省略時: その系統に提案する番号）。
                           --route のときだけ
  --fare-folder DIR        運賃ファイルのフォルダ（省略時: OUT_DIR）
  --broadcast-folder DIR   放送スクリプトのフォルダ（省略時: OUT_DIR）
  --force                  すでにあるファイルを置き換えます。なければそれを示して
                           何も書きません
  -h, --help               この説明

取り込みの前にフィードを検査し、問題を「ファイル:行: 問題」の形で報告します。
取り込みに要るファイルが壊れているときや、系統の運賃が一つも求められないときは
何も書きません。取り込むファイルはすべて一度に置き換わります。
</translation>
    </message>
    <message>
        <source>usage: faretool reading FILE | - [--check]

Prints &quot;&lt;entry number&gt;&lt;TAB&gt;&lt;reading&gt;&quot; for every line of a broadcast script, read
exactly as FD40&apos;s speech reads it, with the yomi.csv beside the script; &quot;-&quot; reads
lines from standard input and answers each as soon as it is complete.

  --check        also mark the lines whose reading is uncertain with &quot;?&quot;, naming
                 the words to give readings in yomi.csv
  -h, --help     this help
</source>
        <translation>使い方: faretool reading FILE | - [--check]

放送スクリプトの各行について「&lt;行番号&gt;&lt;タブ&gt;&lt;読み&gt;」を、FD40 の音声合成が読む
とおりに示します（スクリプトの横の yomi.csv も使います）。「-」は標準入力の各行を
読み、1 行そろうごとに答えます。

  --check        読みが確かでない行に「?」を付け、yomi.csv に読みを書くとよい語を
                 示します
  -h, --help     この説明
</translation>
    </message>
    <message>
        <source>to-csv needs FILE.hy3 [OUT.csv] [--encoding cp932|utf-8|utf-8-bom] [--force]</source>
        <translation>to-csv には FILE.hy3 [OUT.csv] [--encoding cp932|utf-8|utf-8-bom] [--force] を指定してください</translation>
    </message>
    <message>
        <source>from-csv needs FILE.csv OUT.hy3 [--force]</source>
        <translation>from-csv には FILE.csv OUT.hy3 [--force] を指定してください</translation>
    </message>
    <message>
        <source>OUT_DIR is not used when --fare-folder and --broadcast-folder are both given</source>
        <translation>--fare-folder と --broadcast-folder を両方指定したときは OUT_DIR を使いません</translation>
    </message>
    <message>
        <source>import-gtfs needs FEED_DIR, --route ID or --all, and OUT_DIR or --fare-folder DIR --broadcast-folder DIR</source>
        <translation>import-gtfs には FEED_DIR、--route ID か --all、それに OUT_DIR か --fare-folder DIR --broadcast-folder DIR を指定してください</translation>
    </message>
    <message>
        <source>nothing written: these files are there already, and only --force replaces them:</source>
        <translation>何も書きませんでした: 次のファイルがすでにあり、置き換えるには --force が要ります:</translation>
    </message>
    <message>
        <source>%1: no route can be set from this file</source>
        <translation>%1: このファイルでは系統設定できません</translation>
    </message>
    <message>
        <source>usage: faretool from-csv FILE.csv OUT.hy3 [--force]

Makes a fare file of a CSV in UTF-8 (with or without a byte-order mark) or
Shift_JIS, told apart from the bytes: a header row &quot;stop_name,ticket_number,
data1,...&quot;, one row a stop, data1 to data40 the fares of ticket numbers 1 to 40;
columns left out read 0. Every problem is reported as FILE:LINE:COLUMN: PROBLEM,
and nothing is written on any problem. What info would say of the fare file is
told the same way (rows with fewer fields than the header, ticket numbers above
40, fares the panel&apos;s cells cannot show), and a route that cannot be set is
refused.

  --force        replace OUT.hy3 if it is there; without it nothing is written
  -h, --help     this help
</source>
        <translation>使い方: faretool from-csv FILE.csv OUT.hy3 [--force]

UTF-8（BOM の有無は問いません）か Shift_JIS の CSV から運賃ファイルを作ります。どちら
かはバイト列から判断します。見出し行 &quot;stop_name,ticket_number,data1,...&quot; のあと
1 行が一つの停留所で、data1 から data40 は整理券番号 1 から 40 の運賃です。省いた列は
0 と読みます。問題はすべて「ファイル:行:列: 問題」の形で報告し、一つでもあれば何も
書きません。info が運賃ファイルについて示すこと（見出し行より欄の少ない行、40 を超える
整理券番号、表示器の枠に表示できない運賃）も同じ形で示し、系統設定できないものは
書きません。

  --force        OUT.hy3 がすでにあれば置き換えます。なければ何も書きません
  -h, --help     この説明
</translation>
    </message>
    <message>
        <source>usage: faretool info FILE.hy3

Lists the stops of a fare file with their ticket numbers, the range of its
fares, and anything suspicious: fares missing or falling along a ticket,
ticket numbers beyond the panel&apos;s 40 cells, fares its cells cannot show (above
9999 yen, or above 4999 yen with the late-night fare), which show as ----. Exit
status 1 when the file is no whole fare file or no route can be set from it.

  -h, --help     this help
</source>
        <translation>使い方: faretool info FILE.hy3

運賃ファイルの停留所と整理券番号、運賃の範囲、気になる点（整理券ごとに運賃が抜けて
いる・下がっている、整理券番号が表示器の 40 枠を超える、枠に表示できない運賃（9999 円を
超えるもの、深夜料金では 4999 円を超えるもの。---- と表示します））を示します。運賃
ファイルとして欠けたところがあるか、系統設定できないときは終了コードが 1 です。

  -h, --help     この説明
</translation>
    </message>
    <message>
        <source>note: the feed reads %1 more than one way; no reading written for it</source>
        <translation>注意: フィードは %1 を二通り以上に読んでいます。この読みは書きません</translation>
    </message>
    <message>
        <source>note: the feed&apos;s reading of %1 is not kana; no reading written for it</source>
        <translation>注意: フィードの %1 の読みがかなではありません。この読みは書きません</translation>
    </message>
    <message>
        <source>note: %1 holds a comma or #, which yomi.csv cannot; no reading written for it</source>
        <translation>注意: %1 には yomi.csv に書けないコンマか # があります。この読みは書きません</translation>
    </message>
    <message>
        <source>note: %1 not updated with the feed&apos;s readings: %2</source>
        <translation>注意: %1 にフィードの読みを書きませんでした: %2</translation>
    </message>
    <message>
        <source>note: %1 not updated with the feed&apos;s readings: not a text file</source>
        <translation>注意: %1 にフィードの読みを書きませんでした: テキストファイルではありません</translation>
    </message>
    <message>
        <source>note: %1 not updated with the feed&apos;s readings: it would be larger than %2 KB, which FD40 reads</source>
        <translation>注意: %1 にフィードの読みを書きませんでした: FD40 が読む %2 KB を超えます</translation>
    </message>
    <message>
        <source>note: %1 is now UTF-8 with a byte-order mark, for names Shift_JIS cannot hold</source>
        <translation>注意: Shift_JIS で書けない名前があるため、%1 を BOM 付き UTF-8 にしました</translation>
    </message>
    <message>
        <source>wrote %1: the feed&apos;s readings, %2 new, %3 updated, %4 removed; %5 left to your own</source>
        <translation>%1 を書きました: フィードの読みを %2 件追加、%3 件更新、%4 件削除。%5 件はあなたの読みのままです</translation>
    </message>
    <message>
        <source>a number inside a name</source>
        <translation>名前の中の数字</translation>
    </message>
    <message>
        <source>%1 reads more than one way in names</source>
        <translation>%1 は地名で読みが分かれます</translation>
    </message>
    <message>
        <source>方: カタ for a person or ホウ for a direction</source>
        <translation>方: 人ならカタ、方向ならホウ</translation>
    </message>
    <message>
        <source>々 read as the kanji before it</source>
        <translation>々 を前の漢字の読みで読みました</translation>
    </message>
    <message>
        <source>not read at all</source>
        <translation>読めませんでした</translation>
    </message>
    <message>
        <source>reads %1 too</source>
        <translation>%1 とも読めます</translation>
    </message>
</context>
</TS>
