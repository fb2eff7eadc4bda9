<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>GpsdSource</name>
    <message>
        <source>gpsd does not answer at %1 (%2): is it running? (gpsd -n DEVICE)</source>
        <translation>gpsd が %1 で応答しません（%2）。起動していますか？（gpsd -n DEVICE）</translation>
    </message>
    <message>
        <source>lost gpsd at %1: trying again for a minute</source>
        <translation>%1 の gpsd との接続が切れました。1 分間つなぎ直します</translation>
    </message>
    <message>
        <source>gpsd at %1 answers again</source>
        <translation>%1 の gpsd がまた応答しています</translation>
    </message>
    <message>
        <source>gpsd at %1 has not answered for a minute (%2)</source>
        <translation>%1 の gpsd が 1 分間応答しません（%2）</translation>
    </message>
</context>
<context>
    <name>GtfsRtSource</name>
    <message>
        <source>the feed at %1 failed %2 times in a row: %3</source>
        <translation>%1 のフィードが %2 回続けて取得できませんでした: %3</translation>
    </message>
    <message>
        <source>the feed at %1: %2; trying again</source>
        <translation>%1 のフィード: %2。もう一度取得します</translation>
    </message>
    <message>
        <source>HTTP status %1</source>
        <translation>HTTP ステータス %1</translation>
    </message>
    <message>
        <source>larger than %1 MB</source>
        <translation>%1 MB より大きいです</translation>
    </message>
    <message>
        <source>the feed at %1 answers again</source>
        <translation>%1 のフィードがまた取得できます</translation>
    </message>
</context>
<context>
    <name>TrackFile</name>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: 読めません: %2</translation>
    </message>
    <message>
        <source>%1: neither NMEA 0183 sentences nor a GPX file</source>
        <translation>%1: NMEA 0183 のセンテンスでも GPX ファイルでもありません</translation>
    </message>
    <message>
        <source>%1:%2: not a readable GPX file: %3</source>
        <translation>%1:%2: 読める GPX ファイルではありません: %3</translation>
    </message>
</context>
<context>
    <name>VehiclePositions</name>
    <message>
        <source>not a GTFS-Realtime message</source>
        <translation>GTFS-Realtime のメッセージではありません</translation>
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
    <message>
        <source>--gpsd takes HOST or HOST:PORT, not &quot;%1&quot;</source>
        <translation>--gpsd には HOST か HOST:PORT を指定します（「%1」ではありません）</translation>
    </message>
    <message>
        <source>--track needs a file of NMEA sentences or a GPX file</source>
        <translation>--track には NMEA のセンテンスのファイルか GPX ファイルが必要です</translation>
    </message>
    <message>
        <source>--gtfs-rt needs the http:// or https:// address of a VehiclePositions feed</source>
        <translation>--gtfs-rt には VehiclePositions フィードの http:// か https:// のアドレスが必要です</translation>
    </message>
    <message>
        <source>--vehicle needs a vehicle id of the feed</source>
        <translation>--vehicle にはフィードの車両 ID が必要です</translation>
    </message>
    <message>
        <source>--interval is a number of seconds, 1 to 3600</source>
        <translation>--interval は 1～3600 の秒数です</translation>
    </message>
    <message>
        <source>%1 does not know %2</source>
        <translation>%1 に %2 というオプションはありません</translation>
    </message>
    <message>
        <source>%1 takes one feed folder, not also %2</source>
        <translation>%1 が取るフィードのフォルダーは一つです（%2 は余分です）</translation>
    </message>
    <message>
        <source>%1 needs the folder of a GTFS feed</source>
        <translation>%1 には GTFS フィードのフォルダーが必要です</translation>
    </message>
    <message>
        <source>%1 needs --route ROUTE_ID</source>
        <translation>%1 には --route ROUTE_ID が必要です</translation>
    </message>
    <message>
        <source>follow takes one of --gpsd, --track FILE and --gtfs-rt URL</source>
        <translation>follow には --gpsd、--track FILE、--gtfs-rt URL のどれか一つを指定します</translation>
    </message>
    <message>
        <source>--speed goes with --track</source>
        <translation>--speed は --track と一緒に使います</translation>
    </message>
    <message>
        <source>--vehicle and --interval go with --gtfs-rt</source>
        <translation>--vehicle と --interval は --gtfs-rt と一緒に使います</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 FD40 refused or is not running, 2 a wrong command line.
</source>
        <translation>終了ステータス: 0 実行した、1 FD40 が受け付けない・起動していない、2 コマンドラインの誤り。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl route ROUTE [SECTION]
Keys 系統 ROUTE 区間 SECTION and presses リセット: ROUTE is 1 to 5 digits, SECTION 1 to 3
(default 1). Waits for the lamp test and says how the route set ended.
</source>
        <translation>使用法: fd40ctl route ROUTE [SECTION]
系統 ROUTE 区間 SECTION と押してリセットを押します。ROUTE は 1～5 桁、SECTION は 1～3 桁
（省略時 1）。ランプテストを待ち、系統設定の結果を伝えます。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl next
       fd40ctl back
Presses データ送り (next) or データ戻し (back); at either end of the route nothing happens.
</source>
        <translation>使用法: fd40ctl next
        fd40ctl back
データ送り（next）かデータ戻し（back）を押します。系統の端では何も起きません。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl erase on|off
       fd40ctl late-night on|off
Turns 表示消去 (erase) or 深夜料金 (late night) on or off; one already so is left alone.
</source>
        <translation>使用法: fd40ctl erase on|off
        fd40ctl late-night on|off
表示消去（erase）か深夜料金（late-night）を入れるか切ります。すでにそうなっていれば何もしません。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl backlight off|on1|on2
Sets バックライト.
</source>
        <translation>使用法: fd40ctl backlight off|on1|on2
バックライトを設定します。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl announce next|back|stop
Presses the broadcast&apos;s 送り (the next line of the route&apos;s script, stepping the display
where the line says so), 戻し (the line before) or ■ (stops the speech).
</source>
        <translation>使用法: fd40ctl announce next|back|stop
放送の 送り（系統の放送データの次の行。行の指定があれば表示も進めます）、戻し（前の行）、
■（音声を止めます）を押します。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl state [--json]
       fd40ctl watch [--json]
state prints the route, section, stop, the 40 cells as the panel shows them, late night,
erase, backlight and speech; watch prints the state, then a line (or a JSON object with
--json) at every change, until FD40 quits or Ctrl+C.
</source>
        <translation>使用法: fd40ctl state [--json]
        fd40ctl watch [--json]
state は系統、区間、停留所、パネルに出ている 40 の運賃欄、深夜料金、表示消去、バックライト、
音声合成を表示します。watch は今の状態と、変わるたびに 1 行（--json では JSON 一つ）を、
FD40 の終了か Ctrl+C まで表示します。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl play FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--speed N]
                    [--number NUMBER]
Plays a trip of the GTFS feed in the folder FEED in real time, N times faster: sets the
route under the number &quot;faretool routes&quot; suggests (or NUMBER), steps at every scheduled
departure with the broadcast lines of the route&apos;s script, prints each stop with its
scheduled and actual time. The trip is the one the import used, or TRIP_ID; D is the
direction_id of the trips to choose from. The fare file must be in FD40&apos;s fare folder
(faretool import-gtfs FEED --all FOLDER).
Exit status: 0 at the end of the trip, 1 FD40 refused, is not running or play was
stopped (Ctrl+C), 2 a wrong command line.
</source>
        <translation>使用法: fd40ctl play FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--speed N]
                     [--number NUMBER]
フォルダー FEED の GTFS フィードの便を実時間で（N 倍速で）再生します。「faretool routes」が
示す番号（または NUMBER）で系統を設定し、時刻表の発車ごとに系統の放送データの順に放送して
進め、停留所ごとに予定と実際の時刻を表示します。便は取り込みに使ったもの（または TRIP_ID）、
D は選ぶ便の direction_id です。運賃データは FD40 の運賃データのフォルダーに必要です
（faretool import-gtfs FEED --all FOLDER）。
終了ステータス: 0 便の終わりまで再生した、1 FD40 が受け付けない・起動していない・play が
止められた（Ctrl+C）、2 コマンドラインの誤り。
</translation>
    </message>
    <message>
        <source>Usage: fd40ctl follow FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]
                      [--number NUMBER] [--verbose] SOURCE
Follows a real bus: sets the route as play does, and steps the display as the bus passes
each stop of the trip, with the broadcast lines of the route&apos;s script; prints each stop
with the time it was passed (the position&apos;s time) and the time it was shown. The stops&apos;
places come from the feed (stops.txt, and shapes.txt where it has one).
SOURCE is one of:
  --gpsd [HOST[:PORT]]      positions from gpsd (default localhost:2947)
  --track FILE [--speed X]  a recorded track, NMEA 0183 or GPX, played in its own time,
                            X times faster
  --gtfs-rt URL [--vehicle ID] [--interval S]
                            a GTFS-Realtime VehiclePositions feed fetched every S seconds
                            (default 15): the vehicle on the trip, or vehicle ID
  --verbose                 also prints the distance to the next stop at every position
Exit status: 0 at the trip&apos;s last stop, 1 the source failed (gpsd not running, the feed
unreachable, the track ended before the last stop), FD40 refused or is not running, or
Ctrl+C; 2 a wrong command line.
</source>
        <translation>使用法: fd40ctl follow FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]
                       [--number NUMBER] [--verbose] SOURCE
実際のバスを追います。play と同じように系統を設定し、バスが便の停留所を通るたびに系統の
放送データの順に放送して表示を進め、停留所ごとに通った時刻（位置の時刻）と表示した時刻を
表示します。停留所の位置はフィード（stops.txt と、あれば shapes.txt）から取ります。
SOURCE は次のどれかです:
  --gpsd [HOST[:PORT]]      gpsd からの位置（省略時 localhost:2947）
  --track FILE [--speed X]  記録した軌跡（NMEA 0183 か GPX）を記録どおりの間隔で、X 倍速で
  --gtfs-rt URL [--vehicle ID] [--interval S]
                            GTFS-Realtime の VehiclePositions フィードを S 秒ごとに取得
                            （省略時 15）。便を走る車両か、車両 ID の車両
  --verbose                 位置ごとに次の停留所までの距離も表示します
終了ステータス: 0 便の終点に着いた、1 位置の取得に失敗した（gpsd が起動していない、
フィードに届かない、終点の前に軌跡が終わった）・FD40 が受け付けない・起動していない・
Ctrl+C、2 コマンドラインの誤り。
</translation>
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
  follow FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]
       [--number NUMBER] [--verbose] --gpsd [HOST[:PORT]] | --track FILE
       [--speed X] | --gtfs-rt URL [--vehicle ID] [--interval S]
                            a real bus: steps as it passes each stop, from
                            gpsd, a recorded track (NMEA or GPX) or a
                            GTFS-Realtime feed

Options:
  -h, --help                this help; COMMAND --help: that command&apos;s
  -v, --version             the version

Exit status: 0 done, 1 FD40 refused, is not running, or play stopped before
the end, or follow&apos;s source failed, 2 a wrong command line.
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
  follow FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]
       [--number NUMBER] [--verbose] --gpsd [HOST[:PORT]] | --track FILE
       [--speed X] | --gtfs-rt URL [--vehicle ID] [--interval S]
                            実際のバス: gpsd、記録した軌跡（NMEA か GPX）、
                            GTFS-Realtime フィードから、停留所を通るたびに進めます

オプション:
  -h, --help                このヘルプ。COMMAND --help: そのコマンドのヘルプ
  -v, --version             バージョン

終了ステータス: 0 実行した、1 FD40 が受け付けない・起動していない・play が
終わる前に止まった・follow の位置の取得に失敗した、2 コマンドラインの誤り。
</translation>
    </message>
    <message>
        <source>the shape of trip %1 does not pass its stops in order: the lines between the stops stand for it</source>
        <translation>便 %1 の形状が停留所を順に通りません。停留所どうしを結ぶ線で代えます</translation>
    </message>
    <message>
        <source>following trip %1 of %2 as route %3</source>
        <translation>%2 の便 %1 を系統 %3 として追います</translation>
    </message>
    <message>
        <source>stop	name	passed	shown</source>
        <translation>停留所	名称	通過	表示</translation>
    </message>
    <message>
        <source>%1	left the route (%2 m from it): the display stays at stop %3</source>
        <translation>%1	経路を外れました（経路から %2 m）。表示は停留所 %3 のままです</translation>
    </message>
    <message>
        <source>%1	back on the route</source>
        <translation>%1	経路に戻りました</translation>
    </message>
    <message>
        <source>the bus is %1 km from the trip&apos;s route: waiting for it to come onto it</source>
        <translation>バスは便の経路から %1 km 離れています。経路に来るのを待ちます</translation>
    </message>
    <message>
        <source>%1	%2 m to %3</source>
        <translation>%1	%3 まで %2 m</translation>
    </message>
    <message>
        <source>no vehicle on trip %1 in the feed yet: waiting</source>
        <translation>フィードにまだ便 %1 の車両がありません。待ちます</translation>
    </message>
    <message>
        <source>vehicle %1 is not on a trip of route %2 in the feed yet: waiting</source>
        <translation>フィードで車両 %1 はまだ路線 %2 の便を走っていません。待ちます</translation>
    </message>
    <message>
        <source>the track ended before the trip&apos;s last stop, at stop %1</source>
        <translation>便の終点の前、停留所 %1 で軌跡が終わりました</translation>
    </message>
    <message>
        <source>the track ended before the bus was seen on the trip&apos;s route</source>
        <translation>バスが便の経路に来る前に軌跡が終わりました</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>止めました</translation>
    </message>
    <message>
        <source>started at stop %1, not the first: stepping with データ送り, without the broadcast</source>
        <translation>始発ではなく停留所 %1 から始めました。放送なしでデータ送りで進めます</translation>
    </message>
    <message>
        <source>vehicle %1: %2; waiting</source>
        <translation>車両 %1: %2。待ちます</translation>
    </message>
</context>
</TS>
