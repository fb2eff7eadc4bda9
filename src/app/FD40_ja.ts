<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>GtfsFeed</name>
    <message>
        <source>binary data, not text (it holds control characters such as NUL); the file is refused</source>
        <translation>テキストではなくバイナリデータです（NUL などの制御文字を含みます）。このファイルは読みません</translation>
    </message>
    <message>
        <source>the text is UTF-16; save it in UTF-8 or Shift_JIS (code page 932)</source>
        <translation>文字コードが UTF-16 です。UTF-8 か Shift_JIS（コードページ 932）で保存してください</translation>
    </message>
    <message>
        <source>the text is neither UTF-8 nor Shift_JIS (code page 932); the file is refused</source>
        <translation>文字コードが UTF-8 でも Shift_JIS（コードページ 932）でもないため、このファイルは読みません</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ファイルではなくフォルダです</translation>
    </message>
    <message>
        <source>not an ordinary file (a device, FIFO or socket)</source>
        <translation>通常のファイルではありません（デバイス、FIFO、ソケットのいずれか）</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>読む権限がありません</translation>
    </message>
    <message>
        <source>the system failed the read</source>
        <translation>システムが読み込みに失敗しました</translation>
    </message>
    <message>
        <source>%1 more rows: %2</source>
        <translation>ほかに %1 行: %2</translation>
    </message>
    <message>
        <source>the header has no column %1</source>
        <translation>見出し行に %1 列がありません</translation>
    </message>
    <message>
        <source>reading %1</source>
        <translation>%1 を読んでいます</translation>
    </message>
    <message>
        <source>the row has %1 fields, the header %2</source>
        <translation>この行の欄は %1 個ですが、見出し行は %2 個です</translation>
    </message>
    <message>
        <source>the feed has no such file; it is required</source>
        <translation>フィードにこのファイルがありません（必須のファイルです）</translation>
    </message>
    <message>
        <source>%1 more rows have a different number of fields than the header</source>
        <translation>ほかに %1 行で欄の数が見出し行と違います</translation>
    </message>
    <message>
        <source>%1 defined again</source>
        <translation>%1 の重複</translation>
    </message>
    <message>
        <source>%1 %2 is defined again (first at line %3)</source>
        <translation>%1 %2 が重複しています（最初は %3 行目）</translation>
    </message>
    <message>
        <source>%1 not in %2</source>
        <translation>%2 にない %1</translation>
    </message>
    <message>
        <source>%1 %2 is not in %3</source>
        <translation>%1 %2 が %3 にありません</translation>
    </message>
    <message>
        <source>the feed has no such file, so the fares of fare_rules.txt have no price</source>
        <translation>フィードにこのファイルがないため、fare_rules.txt の運賃に金額がありません</translation>
    </message>
    <message>
        <source>parent_station not in stops.txt</source>
        <translation>stops.txt にない parent_station</translation>
    </message>
    <message>
        <source>parent_station %1 of stop %2 is not in stops.txt</source>
        <translation>停留所 %2 の parent_station %1 が stops.txt にありません</translation>
    </message>
    <message>
        <source>parent stations in a cycle</source>
        <translation>循環する親駅</translation>
    </message>
    <message>
        <source>the parent stations of stop %1 lead back to it: %2</source>
        <translation>停留所 %1 の親駅をたどると元に戻ります: %2</translation>
    </message>
    <message>
        <source>trip_id not in trips.txt</source>
        <translation>trips.txt にない trip_id</translation>
    </message>
    <message>
        <source>trip_id %1 is not in trips.txt</source>
        <translation>trip_id %1 が trips.txt にありません</translation>
    </message>
    <message>
        <source>stop_id not in stops.txt</source>
        <translation>stops.txt にない stop_id</translation>
    </message>
    <message>
        <source>stop_id %1 is not in stops.txt</source>
        <translation>stop_id %1 が stops.txt にありません</translation>
    </message>
    <message>
        <source>stop_sequence not a whole number</source>
        <translation>整数でない stop_sequence</translation>
    </message>
    <message>
        <source>stop_sequence &quot;%1&quot; of trip %2 is not a whole number of 0 or more</source>
        <translation>便 %2 の stop_sequence「%1」が 0 以上の整数ではありません</translation>
    </message>
    <message>
        <source>stop_sequence repeated within its trip</source>
        <translation>便の中で繰り返す stop_sequence</translation>
    </message>
    <message>
        <source>stop_sequence %1 of trip %2 comes again (first at line %3)</source>
        <translation>便 %2 の stop_sequence %1 がもう一度あります（最初は %3 行目）</translation>
    </message>
    <message>
        <source>fare_id not in fare_attributes.txt</source>
        <translation>fare_attributes.txt にない fare_id</translation>
    </message>
    <message>
        <source>fare_id %1 is not in fare_attributes.txt</source>
        <translation>fare_id %1 は fare_attributes.txt にありません</translation>
    </message>
    <message>
        <source>route_id not in routes.txt</source>
        <translation>routes.txt にない route_id</translation>
    </message>
    <message>
        <source>route_id %1 is not in routes.txt</source>
        <translation>route_id %1 は routes.txt にありません</translation>
    </message>
    <message>
        <source>zone of no stop</source>
        <translation>どの停留所のものでもないゾーン</translation>
    </message>
    <message>
        <source>zone %1 is the zone_id of no stop in stops.txt</source>
        <translation>ゾーン %1 は stops.txt のどの停留所の zone_id でもありません</translation>
    </message>
    <message>
        <source>zone_id that matches no fare rule</source>
        <translation>当てはまる運賃規則のない zone_id</translation>
    </message>
    <message>
        <source>zone_id &quot;%1&quot; of stop %2 matches no fare rule</source>
        <translation>停留所 %2 の zone_id「%1」に合う運賃規則がありません</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>読めません: %1</translation>
    </message>
    <message>
        <source>cannot be read: larger than %1 MB</source>
        <translation>読めません: %1 MB を超えています</translation>
    </message>
    <message>
        <source>the text is not UTF-8; it is read as Shift_JIS (code page 932)</source>
        <translation>文字コードが UTF-8 ではないため、Shift_JIS（コードページ 932）として読みました</translation>
    </message>
    <message>
        <source>the file is empty: it has no header row</source>
        <translation>ファイルが空です（見出し行がありません）</translation>
    </message>
    <message>
        <source>a ZIP archive: unpack it into a folder and give the folder</source>
        <translation>ZIP ファイルです。フォルダに展開して、そのフォルダを指定してください</translation>
    </message>
    <message>
        <source>a file, not the folder of a feed</source>
        <translation>フィードのフォルダではなくファイルです</translation>
    </message>
    <message>
        <source>no such folder (a feed is a folder of routes.txt, trips.txt, stop_times.txt, stops.txt and its fare files)</source>
        <translation>フォルダがありません（フィードは routes.txt・trips.txt・stop_times.txt・stops.txt と運賃のファイルを入れたフォルダです）</translation>
    </message>
</context>
<context>
    <name>GtfsImport</name>
    <message>
        <source>no such route %1: routes.txt has no route_id %1 and trips.txt no trip of it</source>
        <translation>系統 %1 はありません: routes.txt にこの route_id がなく、trips.txt にもこの系統の便がありません</translation>
    </message>
    <message>
        <source>no such route %1: routes.txt has no route_id %1 and trips.txt no trip of it; the nearest ids: %2</source>
        <translation>系統 %1 はありません: routes.txt にこの route_id がなく、trips.txt にもこの系統の便がありません。近い ID: %2</translation>
    </message>
    <message>
        <source>trip %1 has %2 stops; a fare file holds at most %3</source>
        <translation>便 %1 の停留所は %2 ですが、運賃ファイルには %3 までしか入りません</translation>
    </message>
    <message>
        <source>the feed has neither fare_rules.txt nor fare_leg_rules.txt</source>
        <translation>フィードに fare_rules.txt も fare_leg_rules.txt もありません</translation>
    </message>
    <message>
        <source>fare_attributes.txt, which gives the prices of fare_rules.txt, is missing</source>
        <translation>fare_rules.txt の金額を定める fare_attributes.txt がありません</translation>
    </message>
    <message>
        <source>no fare rule applies to the route or to the zones of its stops</source>
        <translation>この系統にも、その停留所のゾーンにも当てはまる運賃規則がありません</translation>
    </message>
    <message>
        <source>route %1 has no trip in direction %2</source>
        <translation>系統 %1 には方向 %2 の便がありません</translation>
    </message>
    <message>
        <source>route %1 has no trip in trips.txt</source>
        <translation>系統 %1 の便が trips.txt にありません</translation>
    </message>
    <message>
        <source>trip %1 of route %2 has fewer than two stops</source>
        <translation>系統 %2 の便 %1 の停留所が 2 つ未満です</translation>
    </message>
    <message>
        <source>stop %1 is not in stops.txt</source>
        <translation>停留所 %1 が stops.txt にありません</translation>
    </message>
    <message>
        <source>route %1: not one fare between its %2 stops can be found: %3</source>
        <translation>系統 %1: %2 停留所の間の運賃が一つも求められません: %3</translation>
    </message>
    <message>
        <source>the fares come from fare_leg_rules.txt (no rule of fare_rules.txt covers the route)</source>
        <translation>運賃は fare_leg_rules.txt から求めました（fare_rules.txt にこの系統の規則がありません）</translation>
    </message>
    <message>
        <source>for %1 pairs of stops several fares apply; the cheapest is used</source>
        <translation>%1 組の停留所間に複数の運賃が当てはまるため、最も安いものを使いました</translation>
    </message>
    <message>
        <source>%1 boarding stops are more than the panel&apos;s %2 ticket numbers: stops whose fares to every later stop agree share a number; ticket numbers used: %3</source>
        <translation>乗車停留所 %1 か所は表示器の整理券番号 %2 より多いため、以降のどの停留所への運賃も等しい停留所どうしで番号を共有します。使った整理券番号: %3</translation>
    </message>
    <message>
        <source>ticket numbers %1 to %2 cannot be shown on the panel&apos;s %3 cells; their fares are kept in data columns %1 to %2</source>
        <translation>整理券番号 %1～%2 は表示器の %3 個の欄に表示できません。その運賃はデータ列 %1～%2 に保存します</translation>
    </message>
    <message>
        <source>%1 ticket numbers do not fit into %2 data columns</source>
        <translation>整理券番号 %1 はデータ列 %2 に収まりません</translation>
    </message>
    <message>
        <source>stop_name of stop %1 is %2 bytes in Shift_JIS; a fare file holds at most %3</source>
        <translation>停留所 %1 の stop_name は Shift_JIS で %2 バイトあります。運賃ファイルに入るのは %3 バイトまでです</translation>
    </message>
    <message>
        <source>stop name &quot;%1&quot; has characters that Shift_JIS cannot hold; they become ?</source>
        <translation>停留所名「%1」に Shift_JIS で表せない文字があります。その文字は ? になります</translation>
    </message>
    <message>
        <source>%1 fares have no fare rule in the feed and are written as -1 (at %2)</source>
        <translation>%1 件の運賃はフィードに運賃規則がないため -1 と書きました（%2）</translation>
    </message>
    <message>
        <source>route %1: %2 fares have a fraction of a yen, which a fare file cannot hold, and are rounded to whole yen: %3</source>
        <translation>系統 %1: %2 件の運賃に円未満の端数があります。運賃ファイルには入らないので、円に丸めます: %3</translation>
    </message>
    <message>
        <source>route %1: %2 fares are above %3 yen, more than the panel&apos;s four digits show; they are written, and the cells show ---- for them: %4</source>
        <translation>路線 %1: %2 件の運賃が %3 円を超え、表示器の4桁では表示できません。書き込みますが、欄には ---- と表示されます: %4</translation>
    </message>
    <message>
        <source>route %1: %2 fares are above %3 yen, more than a fare file holds, and are written as -1 (no fare): %4</source>
        <translation>系統 %1: %2 件の運賃が %3 円を超え、運賃ファイルに入りません。-1（運賃なし）として書きます: %4</translation>
    </message>
    <message>
        <source>the stop name %1 comes %2 times on this trip</source>
        <translation>停留所名 %1 がこの便に %2 回出てきます</translation>
    </message>
</context>
<context>
    <name>GtfsTrip</name>
    <message>
        <source>%1: stop_sequence &quot;%2&quot; of trip %3 is no number</source>
        <translation>%1: 便 %3 の stop_sequence「%2」が数ではありません</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: ファイルがありません</translation>
    </message>
    <message>
        <source>%1: trip_id, stop_id or stop_sequence is missing</source>
        <translation>%1: trip_id、stop_id または stop_sequence の列がありません</translation>
    </message>
    <message>
        <source>%1 has no stop of trip %2</source>
        <translation>%1 に便 %2 の停車がありません</translation>
    </message>
</context>
<context>
    <name>PlayedTrip</name>
    <message>
        <source>the feed leaves no route number for %1: give one with --number</source>
        <translation>フィードに %1 の系統番号の空きがありません。--number で指定してください</translation>
    </message>
    <message>
        <source>%1 is no trip of route %2 in trips.txt</source>
        <translation>trips.txt で %1 は路線 %2 の便ではありません</translation>
    </message>
</context>
<context>
    <name>Render</name>
    <message>
        <source>no fare file for route number %1 in the fare folder (%2): import the feed into that folder first, for example with faretool import-gtfs FEED --all FOLDER, or give the number it was imported under with --number</source>
        <translation>運賃フォルダーに系統番号 %1 の運賃ファイルがありません（%2）。先にフィードをそのフォルダーに取り込むか（例: faretool import-gtfs FEED --all FOLDER）、取り込んだときの番号を --number で指定してください</translation>
    </message>
    <message>
        <source>the fare file %1 cannot be read: %2</source>
        <translation>運賃ファイル %1 を読めません: %2</translation>
    </message>
    <message>
        <source>the fare file of route number %1 in FD40&apos;s fare folder has %2 stops, not the %3 of route %4 from %5: it comes from another route or feed</source>
        <translation>FD40 の運賃フォルダーにある系統番号 %1 の運賃ファイルは %2 停留所で、%5 発の路線 %4 の %3 停留所ではありません。別の路線かフィードのものです</translation>
    </message>
    <message>
        <source>%1: a video is written as .mp4, .mkv or .webm</source>
        <translation>%1: 動画は .mp4、.mkv、.webm のいずれかで書き出します</translation>
    </message>
    <message>
        <source>stopped; nothing written</source>
        <translation>中止しました。何も書き出していません</translation>
    </message>
    <message>
        <source>Try &quot;FD40 --help&quot;.</source>
        <translation>使い方は「FD40 --help」で表示されます。</translation>
    </message>
    <message>
        <source>stop %1/%2 %3, %4 %, about %5 left</source>
        <translation>停留所 %1/%2 %3、%4 %、残り約 %5</translation>
    </message>
    <message>
        <source>%1: %2 of video, %3 chapters, made in %4 s (%5 times real time)</source>
        <translation>%1: 動画 %2、チャプター %3、作成 %4 秒（実時間の %5 倍）</translation>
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
        <source>--number is a route number of 1 to 5 digits</source>
        <translation>--number は 1～5 桁の系統番号です</translation>
    </message>
    <message>
        <source>--speed is a number above 0, at most %1</source>
        <translation>--speed は 0 より大きく %1 以下の数です</translation>
    </message>
    <message>
        <source>--layout is panel or panel+console</source>
        <translation>--layout は panel か panel+console です</translation>
    </message>
    <message>
        <source>--fps is a whole number of frames a second, 1 to %1</source>
        <translation>--fps は毎秒のフレーム数で、1～%1 の整数です</translation>
    </message>
    <message>
        <source>--scale is 1 or 2</source>
        <translation>--scale は 1 か 2 です</translation>
    </message>
    <message>
        <source>--output needs the video file to write</source>
        <translation>--output には書き出す動画ファイルが必要です</translation>
    </message>
    <message>
        <source>one feed only, not also &quot;%1&quot;</source>
        <translation>フィードは一つだけです。「%1」は指定できません</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>--render needs the folder of a GTFS feed</source>
        <translation>--render には GTFS フィードのフォルダーが必要です</translation>
    </message>
    <message>
        <source>FD40 --render FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--number N] [--speed S]
      [--layout panel|panel+console] [--fps F] [--scale 1|2] --output FILE
    Renders a trip of a GTFS feed into a video (.mp4, .mkv or .webm) as fd40ctl play plays it,
    without a display or a sound device: the panel (and the console) with their sounds and
    announcements, a chapter at each stop. The route&apos;s fare file must be in FD40&apos;s fare folder;
    the look and the sounds are those of FD40&apos;s settings. Speed S times the timetable (1),
    F frames a second (30).
</source>
        <translation>FD40 --render FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--number N] [--speed S]
      [--layout panel|panel+console] [--fps F] [--scale 1|2] --output FILE
    GTFS フィードの便を fd40ctl play と同じように再生し、動画（.mp4、.mkv、.webm）に書き出します。
    ディスプレイもサウンドデバイスも使いません。表示器（と集中操作盤）をその音と放送とともに、
    停留所ごとのチャプター付きで書き出します。系統の運賃ファイルは FD40 の運賃フォルダーに
    必要です。見た目と音は FD40 の設定のとおりです。S は時刻表の何倍の速さか（1）、
    F は毎秒のフレーム数（30）です。
</translation>
    </message>
    <message>
        <source>FD40 could not set route %1: %2</source>
        <translation>FD40 は系統 %1 を設定できませんでした: %2</translation>
    </message>
    <message>
        <source>FD40 could not set route %1 (M%2): %3</source>
        <translation>FD40 は系統 %1 を設定できませんでした（M%2）: %3</translation>
    </message>
    <message>
        <source>FD40 refused to step on from stop %1: %2</source>
        <translation>FD40 は停留所 %1 から先へ送れませんでした: %2</translation>
    </message>
    <message>
        <source>FD40 did not step on from stop %1</source>
        <translation>FD40 は停留所 %1 から先へ送りませんでした</translation>
    </message>
    <message>
        <source>FD40 refused the broadcast at the terminus: %1</source>
        <translation>FD40 は終点での放送を受け付けませんでした: %1</translation>
    </message>
    <message>
        <source>the trip was not over %1 min after its timetable&apos;s end: FD40 waited too long for its sounds</source>
        <translation>時刻表の終わりから %1 分たっても便が終わりません。FD40 が音を待ちすぎています</translation>
    </message>
    <message>
        <source>no broadcast (no speech, or no script for the route): stepping with データ送り</source>
        <translation>放送なし（音声合成が使えないか、系統の放送データがありません）: データ送りで進めます</translation>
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
<context>
    <name>VideoEncoder</name>
    <message>
        <source>cannot write a file in %1: %2</source>
        <translation>%1 にファイルを書けません: %2</translation>
    </message>
    <message>
        <source>cannot make a temporary file in %1</source>
        <translation>%1 に一時ファイルを作れません</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>the video encoder refused %1=%2: %3</source>
        <translation>動画エンコーダーが %1=%2 を受け付けません: %3</translation>
    </message>
    <message>
        <source>cannot open the video encoder: %1</source>
        <translation>動画エンコーダーを開けません: %1</translation>
    </message>
    <message>
        <source>cannot convert the pictures</source>
        <translation>画像を変換できません</translation>
    </message>
    <message>
        <source>cannot open the sound encoder: %1</source>
        <translation>音声エンコーダーを開けません: %1</translation>
    </message>
    <message>
        <source>cannot convert the sound</source>
        <translation>音声を変換できません</translation>
    </message>
    <message>
        <source>the encoder failed: %1</source>
        <translation>エンコードに失敗しました: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 を書けません: %2</translation>
    </message>
    <message>
        <source>cannot convert the sound: %1</source>
        <translation>音声を変換できません: %1</translation>
    </message>
    <message>
        <source>%1: a video is written as .mp4, .mkv or .webm</source>
        <translation>%1: 動画は .mp4、.mkv、.webm のいずれかで書き出します</translation>
    </message>
    <message>
        <source>a video of %1×%2 px cannot be made</source>
        <translation>%1×%2 px の動画は作れません</translation>
    </message>
    <message>
        <source>%1/%2 frames a second cannot be made</source>
        <translation>毎秒 %1/%2 フレームの動画は作れません</translation>
    </message>
    <message>
        <source>sound at %1 Hz cannot be made</source>
        <translation>%1 Hz の音声は作れません</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 はフォルダーです</translation>
    </message>
    <message>
        <source>FFmpeg&apos;s libraries (libavformat, libavcodec, libavutil, libswscale, libswresample) are missing</source>
        <translation>FFmpeg のライブラリー（libavformat、libavcodec、libavutil、libswscale、libswresample）がありません</translation>
    </message>
    <message>
        <source>FFmpeg&apos;s libraries have no %1 encoder</source>
        <translation>FFmpeg のライブラリーに %1 エンコーダーがありません</translation>
    </message>
    <message>
        <source>frame %1 is %2×%3 px where the video is %4×%5 px</source>
        <translation>フレーム %1 は %2×%3 px ですが、動画は %4×%5 px です</translation>
    </message>
</context>
</TS>
