<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CsvTable</name>
    <message>
        <source>line %1, column %2: the quoted field is never closed</source>
        <translation>%1 行 %2 桁目: 引用符で始まる欄が閉じていません</translation>
    </message>
</context>
<context>
    <name>FareCheck</name>
    <message>
        <source>the file is shorter than its 2-byte record count</source>
        <translation>2 バイトのレコード数よりファイルが短いです</translation>
    </message>
    <message>
        <source>records: %1</source>
        <translation>レコード数: %1</translation>
    </message>
    <message>
        <source>the record count is %1: the route cannot be set</source>
        <translation>レコード数が %1 のため、系統設定できません</translation>
    </message>
    <message>
        <source>%1 records: at most %2 can be set</source>
        <translation>レコード数 %1: 設定できるのは %2 までです</translation>
    </message>
    <message>
        <source>the file ends before its %1 records do</source>
        <translation>%1 件のレコードの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>%1 bytes after the last record are ignored</source>
        <translation>最後のレコードの後の %1 バイトは読みません</translation>
    </message>
    <message>
        <source>%1	%2	ticket %3</source>
        <translation>%1	%2	整理券 %3</translation>
    </message>
    <message>
        <source>fares: %1 to %2 yen</source>
        <translation>運賃: %1 円から %2 円</translation>
    </message>
    <message>
        <source>ticket numbers in use: %1</source>
        <translation>使っている整理券番号: %1</translation>
    </message>
    <message>
        <source>row %1 (%2), ticket %3</source>
        <translation>%1 行目（%2）、整理券 %3</translation>
    </message>
    <message>
        <source>ticket %1 is beyond the panel&apos;s %2 cells</source>
        <translation>整理券 %1 は表示器の %2 枠を超えています</translation>
    </message>
    <message>
        <source>row %1 (%2)</source>
        <translation>%1 行目（%2）</translation>
    </message>
    <message>
        <source>no fare (%1)</source>
        <translation>運賃がありません（%1）</translation>
    </message>
    <message>
        <source>%1 yen is less than %2 yen at the stop before</source>
        <translation>%1 円が一つ前の停留所の %2 円より安くなっています</translation>
    </message>
    <message>
        <source>one stop: a route set needs a section below the number of stops, so the route cannot be set</source>
        <translation>停留所が一つだけです。系統設定には停留所の数より小さい区間が要るので、系統設定できません</translation>
    </message>
    <message>
        <source>%1 yen has more digits than the panel&apos;s four: the cell shows ---- instead</source>
        <translation>%1 円は表示器の 4 桁に収まりません。枠には代わりに ---- と表示します</translation>
    </message>
    <message>
        <source>%1 yen doubles to %2 with the late-night fare: the cell then shows ---- instead</source>
        <translation>%1 円は深夜料金で倍の %2 円になります。そのとき枠には代わりに ---- と表示します</translation>
    </message>
    <message>
        <source>no stops: the route cannot be set</source>
        <translation>停留所がありません。系統設定できません</translation>
    </message>
</context>
<context>
    <name>FareCsv</name>
    <message>
        <source>the header must begin with stop_name,ticket_number</source>
        <translation>見出し行は stop_name,ticket_number で始めてください</translation>
    </message>
    <message>
        <source>at most %1 data columns</source>
        <translation>データ列は %1 列までです</translation>
    </message>
    <message>
        <source>at most %1 stops; this file has %2</source>
        <translation>停留所は %1 までです。このファイルには %2 あります</translation>
    </message>
    <message>
        <source>the stop name &quot;%1&quot; has characters that Shift_JIS cannot hold</source>
        <translation>停留所名「%1」に Shift_JIS で表せない文字があります</translation>
    </message>
    <message>
        <source>the stop name is longer than 65535 bytes</source>
        <translation>停留所名が 65535 バイトを超えています</translation>
    </message>
    <message>
        <source>more than %1 data columns</source>
        <translation>データ列が %1 列を超えています</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from -32768 to 32767</source>
        <translation>「%1」は -32768 から 32767 までの整数ではありません</translation>
    </message>
    <message>
        <source>the row has %1 fields, the header %2: the columns left out read 0</source>
        <translation>この行の欄は %1、見出し行は %2 です。省いた列は 0 と読みます</translation>
    </message>
</context>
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
        <translation>停留所 %2 の zone_id「%1」に当てはまる運賃規則がありません</translation>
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
        <translation>乗車停留所 %1 は表示器の整理券番号 %2 より多いため、先の停留所までの運賃がすべて同じ停留所は同じ番号にしました（使う整理券番号: %3）</translation>
    </message>
    <message>
        <source>ticket numbers %1 to %2 cannot be shown on the panel&apos;s %3 cells; their fares are kept in data columns %1 to %2</source>
        <translation>整理券番号 %1 から %2 は表示器の %3 枠に表示できません。その運賃はデータ列 %1 から %2 に入れてあります</translation>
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
        <translation>停留所名「%1」に Shift_JIS で表せない文字があり、? になります</translation>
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
        <translation>系統 %1: %2 件の運賃が %3 円を超え、表示器の 4 桁に収まりません。そのまま書きますが、枠には ---- と表示します: %4</translation>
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
    <name>GtfsReadings</name>
    <message>
        <source>the row has %1 fields, the header %2; it is left out</source>
        <translation>この行は欄が %1 個で、見出し行は %2 個です。この行は使いません</translation>
    </message>
    <message>
        <source>the header has neither trans_id,lang,translation nor table_name,field_name,language,translation: no readings taken</source>
        <translation>見出し行が trans_id,lang,translation でも table_name,field_name,language,translation でもありません。読みは取り込みません</translation>
    </message>
    <message>
        <source>%1 more rows have a different number of fields than the header</source>
        <translation>ほかに %1 行で欄の数が見出し行と違います</translation>
    </message>
    <message>
        <source>%1 ja-Hrkt rows name a stop or route that the feed does not have</source>
        <translation>ja-Hrkt の %1 行が、フィードにない停留所か系統を指しています</translation>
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
    <message>
        <source>the fare file of route number %1 in FD40&apos;s fare folder has %2 stops, not the %3 of route %4 from %5: it comes from another route or feed</source>
        <translation>FD40 の運賃データのフォルダーにある系統番号 %1 の運賃データは停留所が %2 か所で、%5 発の %4 の %3 か所と合いません。別の路線かフィードのものです</translation>
    </message>
</context>
<context>
    <name>TripPlaces</name>
    <message>
        <source>%1: no such file</source>
        <translation>%1: ファイルがありません</translation>
    </message>
    <message>
        <source>%1: stop %2 has no stop_lat and stop_lon, nor has its parent station</source>
        <translation>%1: 停留所 %2 にも親の駅にも stop_lat と stop_lon がありません</translation>
    </message>
    <message>
        <source>shape %1 of trip %2 is not in shapes.txt or not usable: the lines between the stops stand for it</source>
        <translation>便 %2 の形状 %1 が shapes.txt にないか使えません。停留所どうしを結ぶ線で代えます</translation>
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
