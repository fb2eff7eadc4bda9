<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>GtfsTrip</name>
    <message>
        <source>%1: trip_id, stop_id or stop_sequence is missing</source>
        <translation>%1: trip_id、stop_id または stop_sequence の列がありません</translation>
    </message>
    <message>
        <source>%1: stop_sequence &quot;%2&quot; of trip %3 is no number</source>
        <translation>%1: 便 %3 の stop_sequence「%2」が数ではありません</translation>
    </message>
    <message>
        <source>%1 has no stop of trip %2</source>
        <translation>%1 に便 %2 の停車がありません</translation>
    </message>
</context>
<context>
    <name>fd40ctl</name>
    <message>
        <source>the route set ended with %1: %2</source>
        <translation>系統設定が %1 で終わりました: %2</translation>
    </message>
    <message>
        <source>FD40 has quit</source>
        <translation>FD40 が終了しました</translation>
    </message>
    <message>
        <source>Try &quot;fd40ctl --help&quot;.</source>
        <translation>使い方は「fd40ctl --help」で表示されます。</translation>
    </message>
    <message>
        <source>--route needs a route_id of the feed</source>
        <translation>--route にはフィードの route_id が必要です</translation>
    </message>
    <message>
        <source>--trip needs a trip_id of the feed</source>
        <translation>--trip にはフィードの trip_id が必要です</translation>
    </message>
    <message>
        <source>--direction is 0 or 1</source>
        <translation>--direction は 0 か 1 です</translation>
    </message>
    <message>
        <source>--speed is a number above 0, at most %1</source>
        <translation>--speed は 0 より大きく %1 以下の数です</translation>
    </message>
    <message>
        <source>--number is a route number of 1 to 5 digits</source>
        <translation>--number は 1～5 桁の系統番号です</translation>
    </message>
    <message>
        <source>play does not know %1</source>
        <translation>play に %1 というオプションはありません</translation>
    </message>
    <message>
        <source>play takes one feed folder, not also %1</source>
        <translation>play に渡すフィードのフォルダーは一つです（%1 は余分です）</translation>
    </message>
    <message>
        <source>play needs the folder of a GTFS feed</source>
        <translation>play には GTFS フィードのフォルダーが必要です</translation>
    </message>
    <message>
        <source>play needs --route ROUTE_ID</source>
        <translation>play には --route ROUTE_ID が必要です</translation>
    </message>
    <message>
        <source>%1 takes on or off</source>
        <translation>%1 には on か off を指定します</translation>
    </message>
    <message>
        <source>%1 takes %2</source>
        <translation>%1 には %2 のどれかを指定します</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>コマンドがありません</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 は引数を取りません</translation>
    </message>
    <message>
        <source>route takes ROUTE and, if wanted, SECTION</source>
        <translation>route には系統（ROUTE）と、必要なら区間（SECTION）を指定します</translation>
    </message>
    <message>
        <source>the route is 1 to 5 digits, not &quot;%1&quot;</source>
        <translation>系統は 1～5 桁の数字です（「%1」ではありません）</translation>
    </message>
    <message>
        <source>the section is 1 to 3 digits, not &quot;%1&quot;</source>
        <translation>区間は 1～3 桁の数字です（「%1」ではありません）</translation>
    </message>
    <message>
        <source>%1 takes only --json</source>
        <translation>%1 に指定できるのは --json だけです</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>「%1」というコマンドはありません</translation>
    </message>
    <message>
        <source>Usage: fd40ctl COMMAND [ARGUMENTS]
Drives a running FD40 (the fare display simulator) on the session bus, through
the same controls as its console: the same sounds, and refused where the
console&apos;s control is disabled or a dialog is open.

Commands:
  route ROUTE [SECTION]     key 系統 ROUTE 区間 SECTION and press リセット;
                            ROUTE 1 to 5 digits, SECTION 1 to 3 (default 1)
  next, back                データ送り, データ戻し
  erase on|off              表示消去
  late-night on|off         深夜料金
  backlight off|on1|on2     バックライト
  announce next|back|stop   the broadcast&apos;s 送り, 戻し, ■
  state [--json]            route, section, stop, the 40 cells as the panel
                            shows them, late night, erase, backlight, speech
  watch [--json]            the state now, then a line (or a JSON object) at
                            every change, until FD40 quits or Ctrl+C
  play FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--speed N]
       [--number NUMBER]    a trip of a GTFS feed in real time (N times
                            faster): sets the route under the number
                            &quot;faretool routes&quot; suggests (or NUMBER), steps at
                            every scheduled departure with the broadcast
                            lines of the route&apos;s script, prints each stop
                            with its scheduled and actual time; the fare
                            file must be in FD40&apos;s fare folder (faretool
                            import-gtfs FEED --all FOLDER)

Options:
  -h, --help                this help
  -v, --version             the version

Exit status: 0 done, 1 FD40 refused, is not running, or play stopped before
the end, 2 a wrong command line.
</source>
        <translation>使用法: fd40ctl コマンド [引数]
動いている FD40（運賃表示器シミュレーター）をセッションバス経由で、集中操作盤と
同じコントロールで操作します。音も同じで、操作盤のコントロールが使えないときや
ダイアログが開いているときは受け付けられません。

コマンド:
  route ROUTE [SECTION]     系統 ROUTE 区間 SECTION と押してリセットを押します。
                            ROUTE は 1～5 桁、SECTION は 1～3 桁（省略時 1）
  next, back                データ送り、データ戻し
  erase on|off              表示消去
  late-night on|off         深夜料金
  backlight off|on1|on2     バックライト
  announce next|back|stop   放送の 送り、戻し、■
  state [--json]            系統、区間、停留所、パネルに出ている 40 の運賃欄、
                            深夜料金、表示消去、バックライト、音声合成
  watch [--json]            今の状態と、変わるたびに 1 行（または JSON 一つ）を、
                            FD40 の終了か Ctrl+C まで
  play FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--speed N]
       [--number NUMBER]    GTFS フィードの便を実時間で（N 倍速で）再生します。
                            「faretool routes」が示す番号（または NUMBER）で系統を
                            設定し、時刻表の発車ごとに系統の放送データの順に
                            放送して進め、停留所ごとに予定と実際の時刻を表示
                            します。運賃データは FD40 の運賃データのフォルダーに
                            必要です（faretool import-gtfs FEED --all FOLDER）

オプション:
  -h, --help                このヘルプ
  -v, --version             バージョン

終了ステータス: 0 実行した、1 FD40 が受け付けない・起動していない・play が
終わる前に止まった、2 コマンドラインの誤り。
</translation>
    </message>
    <message>
        <source>FD40 is not running</source>
        <translation>FD40 が起動していません</translation>
    </message>
    <message>
        <source>FD40 did not do it: %1</source>
        <translation>FD40 は実行しませんでした: %1</translation>
    </message>
    <message>
        <source>FD40 refused: a dialog is open in FD40; close it first</source>
        <translation>FD40 が受け付けません: FD40 でダイアログが開いています。先に閉じてください</translation>
    </message>
    <message>
        <source>FD40 refused: it is busy with many calls; try again shortly</source>
        <translation>FD40 が受け付けません: 多くの呼び出しを処理中です。少し待ってからやり直してください</translation>
    </message>
    <message>
        <source>FD40 refused: no route has been set yet</source>
        <translation>FD40 が受け付けません: まだ系統が設定されていません</translation>
    </message>
    <message>
        <source>FD40 refused: the display is erased (fd40ctl erase off)</source>
        <translation>FD40 が受け付けません: 表示消去中です（fd40ctl erase off で戻ります）</translation>
    </message>
    <message>
        <source>FD40 refused: speech is not available</source>
        <translation>FD40 が受け付けません: 音声合成が使えません</translation>
    </message>
    <message>
        <source>FD40 refused: no broadcast script is loaded for the route</source>
        <translation>FD40 が受け付けません: この系統の放送データが読み込まれていません</translation>
    </message>
    <message>
        <source>FD40 refused: %1</source>
        <translation>FD40 が受け付けません: %1</translation>
    </message>
    <message>
        <source>the feed leaves no route number for %1: give one with --number</source>
        <translation>フィードに %1 の系統番号の空きがありません。--number で指定してください</translation>
    </message>
    <message>
        <source>%1 is no trip of route %2 in trips.txt</source>
        <translation>trips.txt で %1 は路線 %2 の便ではありません</translation>
    </message>
    <message>
        <source>FD40 did not step on from stop %1</source>
        <translation>FD40 が停留所 %1 から先へ進みませんでした</translation>
    </message>
    <message>
        <source>FD40 has no fare file for route number %1 in its fare folder: import the feed into that folder first, for example with faretool import-gtfs FEED --all FOLDER, or give the number it was imported under with --number</source>
        <translation>FD40 の運賃データのフォルダーに系統番号 %1 の運賃データがありません。先にフィードをそのフォルダーへ取り込むか（例: faretool import-gtfs FEED --all FOLDER）、取り込んだときの番号を --number で指定してください</translation>
    </message>
    <message>
        <source>FD40 could not set route %1 (%2): %3</source>
        <translation>FD40 は系統 %1 を設定できませんでした（%2）: %3</translation>
    </message>
    <message>
        <source>the fare file of route number %1 in FD40&apos;s fare folder has %2 stops, not the %3 of route %4 from %5: it comes from another route or feed</source>
        <translation>FD40 の運賃データのフォルダーにある系統番号 %1 の運賃データは停留所が %2 か所で、%5 発の %4 の %3 か所と合いません。別の路線かフィードのものです</translation>
    </message>
    <message>
        <source>no broadcast (no speech, or no script for the route): stepping with データ送り</source>
        <translation>放送なし（音声合成が使えないか、系統の放送データがありません）: データ送りで進めます</translation>
    </message>
    <message>
        <source>stopped at stop %1</source>
        <translation>停留所 %1 で止めました</translation>
    </message>
    <message>
        <source>trip %1 of %2 as route %3, %4 times as fast</source>
        <translation>%2 の便 %1 を系統 %3 として %4 倍速で再生します</translation>
    </message>
    <message>
        <source>stop	name	scheduled	actual</source>
        <translation>停留所	名称	予定	実際</translation>
    </message>
    <message>
        <source>arrived at %1 (%2)</source>
        <translation>%1 に到着しました（%2）</translation>
    </message>
    <message>
        <source>on</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>no route set</source>
        <translation>系統未設定</translation>
    </message>
    <message>
        <source>route</source>
        <translation>系統</translation>
    </message>
    <message>
        <source>%1, section %2</source>
        <translation>%1、区間 %2</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停留所</translation>
    </message>
    <message>
        <source>late night</source>
        <translation>深夜料金</translation>
    </message>
    <message>
        <source>erased</source>
        <translation>表示消去</translation>
    </message>
    <message>
        <source>backlight</source>
        <translation>バックライト</translation>
    </message>
    <message>
        <source>speech</source>
        <translation>音声合成</translation>
    </message>
    <message>
        <source>available</source>
        <translation>使用可</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>使用不可</translation>
    </message>
    <message>
        <source>announcement</source>
        <translation>放送</translation>
    </message>
    <message>
        <source>cells %1-%2</source>
        <translation>運賃 %1～%2</translation>
    </message>
    <message>
        <source>route %1-%2 | stop %3 | late night %4 | erased %5 | backlight %6 | %7</source>
        <translation>系統 %1-%2 | 停留所 %3 | 深夜料金 %4 | 表示消去 %5 | バックライト %6 | %7</translation>
    </message>
</context>
<context>
    <name>TripPlan</name>
    <message>
        <source>trip %1 has fewer than two stops</source>
        <translation>便 %1 の停留所が二つ未満です</translation>
    </message>
    <message>
        <source>the first or the last stop of the trip has no time in stop_times.txt</source>
        <translation>stop_times.txt で便の始発か終着の停留所に時刻がありません</translation>
    </message>
    <message>
        <source>the trip calls at stop %1 (stop_sequence %2), which the route&apos;s fare file does not have at that place: play the trip the import used, %3</source>
        <translation>便が停留所 %1（stop_sequence %2）に停車しますが、系統の運賃データのその位置にはありません。取り込みに使った便 %3 を再生してください</translation>
    </message>
</context>
</TS>
