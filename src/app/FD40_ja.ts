<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>RenderMsg</name>
    <message>
        <source>no fare file for route number %1 in the fare folder (%2): import the feed into that folder first, for example with faretool import-gtfs FEED --all FOLDER, or give the number it was imported under with --number</source>
        <translation>運賃フォルダーに系統番号 %1 の運賃ファイルがありません（%2）。先にフィードをそのフォルダーに取り込むか（例: faretool import-gtfs FEED --all FOLDER）、取り込んだときの番号を --number で指定してください</translation>
    </message>
    <message>
        <source>the fare file %1 cannot be read: %2</source>
        <translation>運賃ファイル %1 を読めません: %2</translation>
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
