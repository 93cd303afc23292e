#!/bin/sh
# Renders analysis pages in headless Chromium and checks what the browser built against the logs
# and the plug-in's reports: the page of the bundled log (bars, rate sheet, lines, summary), the
# page of a generated 7,000-QSO log scoring some 61 million (every chart label inside its chart,
# big numbers grouped), and the comparison of three logs (one column and one line per log with
# each log's own report; the multipliers one log worked and another did not).
# Usage: analysis_in_browser.sh KORVANE_REPLAY LOG COUNTRY_FILE
# Exit 77 (skipped) when chromium or the country file is not installed.
set -eu
replay=$1
log=$2
cty=$3
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "chromium is not installed: test skipped"
  exit 77
fi
if [ ! -r "$cty" ]; then
  echo "$cty is missing (package hamradio-files): test skipped"
  exit 77
fi
if ! command -v pdftotext >/dev/null || ! command -v pdfinfo >/dev/null; then
  echo "pdftotext is not installed (package poppler-utils): test skipped"
  exit 77
fi
work=$(mktemp -d /tmp/korvane-analysis-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
thin=$(printf '\342\200\211')

# The document Chromium builds from a page; a copy of the page gets a script that measures every
# label of every chart against its chart's box and writes the labels that stick out into the body.
dom() {  # page, dom file
  "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --window-size=1100,900 --user-data-dir="$work/profile" --dump-dom "file://$1" \
    >"$2" 2>>"$work/browser.err"
}
measured_dom() {  # page, dom file
  sed 's|</body>|<script>const cut = [];let n = 0;for (const svg of document.querySelectorAll("svg.chart")) {const box = svg.getBoundingClientRect();for (const t of svg.querySelectorAll("text")) {++n;const r = t.getBoundingClientRect();if (r.left < box.left - 0.5 \|\| r.right > box.right + 0.5 \|\| r.top < box.top - 0.5 \|\| r.bottom > box.bottom + 0.5) cut.push(t.textContent);}}document.body.dataset.labels = n;document.body.dataset.cut = cut.join("/");</script></body>|' \
    "$1" >"$1.measured.html"
  dom "$1.measured.html" "$2"
}

fail=0
same() {  # what, got, want
  if [ "$2" != "$3" ]; then
    echo "$1: the page shows '$2', want '$3'"
    fail=1
  fi
}
plain() { sed "s/$thin//g"; }

# The page printed to PDF on A4, and the text of each printed page.
print_pdf() {  # page, pdf
  "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --no-pdf-header-footer --print-to-pdf="$2" "file://$1" \
    >/dev/null 2>>"$work/browser.err"
}
# Every printed page that holds rows of a table (lines that start with `row`, an extended
# pattern) between two headings also holds the table's head: the head repeats on each page.
head_on_every_page() {  # what, pdf, heading before, heading after, text of the head, row
  pages=$(pdfinfo "$2" | awk '/^Pages:/ { print $2 }')
  inside=0
  checked=0
  for p in $(seq 1 "${pages:-0}"); do
    pdftotext -f "$p" -l "$p" -layout "$2" "$work/page.txt"
    grep -q "^ *$3 *\$" "$work/page.txt" && inside=1
    if [ "$inside" -eq 1 ] &&
       sed "/^ *$4/,\$d" "$work/page.txt" | grep -qE "^ *$6"; then
      checked=$((checked + 1))
      grep -q "$5" "$work/page.txt" || { echo "$1: printed page $p has rows without the head"; fail=1; }
    fi
    grep -q "^ *$4" "$work/page.txt" && inside=0
  done
  if [ "$checked" -lt 2 ]; then
    echo "$1: the table printed on $checked pages; the repeated head went untested"
    fail=1
  fi
}

# A table's totals printed once, as its last row: of the lines between two headings, one starts
# with "Total", and no row (lines that start with `row`, an extended pattern) follows it.
total_once_at_end() {  # what, pdf, heading before, heading after, row
  pdftotext -layout "$2" - | sed -n "/^ *$3 *\$/,/^ *$4/p" >"$work/window.txt"
  same "$1: rows of totals" "$(grep -c '^ *Total ' "$work/window.txt")" "1"
  same "$1: rows after the totals" "$(sed '1,/^ *Total /d' "$work/window.txt" | grep -cE "^ *$5")" "0"
}

# A printed comparison read page by page as a reader turns them:
# - no page but the last is more than half empty (its lowest text above the middle);
# - each band's missed-multiplier table has its totals ("Missed") once, at its end: no row of the
#   table follows them, and there are as many as tables;
# - every page that holds rows of a band's table names the band above them (the repeated head);
# - no page but the last ends with a heading or a caption (a chart's, a strip's, a table's, a
#   legend) whose chart or table is on the next page.
# One band's table at least must run over two pages, or the repeated head went untested.
printed_pages() {  # what, pdf, html
  pages=$(pdfinfo "$2" | awk '/^Pages:/ { print $2 }')
  pdftotext -bbox "$2" - | awk -v what="$1" '
    /<page / { n++; match($0, /height="[0-9.]*"/); h = substr($0, RSTART + 8, RLENGTH - 9); low[n] = 0 }
    /<word / { match($0, /yMax="[0-9.]*"/); y = substr($0, RSTART + 6, RLENGTH - 7) + 0
               if (y > low[n]) low[n] = y }
    END { for (i = 1; i < n; i++) if (low[i] < h / 2)
            printf "%s: printed page %d of %d is more than half empty\n", what, i, n }' >"$work/empty.txt"
  if [ -s "$work/empty.txt" ]; then cat "$work/empty.txt"; fail=1; fi
  # What a page must not end with: the headings and captions of the page, and the legends' texts.
  sed 's/<\(h2\|h3\|figcaption\|caption\|ul class="legend"\)[^>]*>/\n&/g' "$3" |
    sed -n 's/^<\(h2\|h3\|figcaption\|caption\|ul class="legend"\)[^>]*>\(.*\)/\2/p' |
    sed 's/<\/\(h2\|h3\|figcaption\|caption\|ul\)>.*//; s/<[^>]*>/ /g' | plain |
    tr -s ' ' | sed 's/^ //; s/ $//' | sort -u >"$work/captions.txt"
  tables=$(grep -o '<tr class="total"><th>Missed</th>' "$3" | wc -l)
  continued=0
  totals=0
  band=
  ended=1
  for p in $(seq 1 "${pages:-0}"); do
    pdftotext -f "$p" -l "$p" -layout "$2" "$work/page.txt"
    last=$(grep -v '^[[:space:]]*$' "$work/page.txt" | tail -n 1 | tr -s ' ' | sed 's/^ //; s/ $//')
    if [ "$p" -lt "$pages" ] && grep -qxF "$last" "$work/captions.txt"; then
      echo "$1: printed page $p ends with '$last', what it heads on the next page"
      fail=1
    fi
    out=$(awk -v band="$band" -v ended="$ended" '
      /^ *[0-9]+c?m: [0-9]+ missed by some log, and [0-9]+ worked by all logs/ {
        sub(/^ */, ""); sub(/:.*/, ""); if ($0 == band && !named) continued = 1
        band = $0; named = 1; ended = 0; next }
      /^ *Missed +[0-9]/ { totals++; if (ended) print "error: totals of the " band " table twice"
                           ended = 1; next }
      /[0-9][0-9]\.[0-9][0-9] [0-9][0-9]:[0-9][0-9] [^ ]+, (run|S&P|unknown)/ {
        if (ended) print "error: a row of the " band " table after its totals"
        else if (!named) print "error: rows of the " band " table under no name of the band" }
      END { print "state " (band == "" ? "-" : band) " " ended " " totals + 0 " " continued + 0 }' \
      "$work/page.txt")
    echo "$out" | sed -n "s/^error: /$1: printed page $p: /p" | grep . && fail=1
    read -r _ band ended more again <<EOF3
$(echo "$out" | sed -n 's/^state //p' | sed 's/^/state /')
EOF3
    [ "$band" != "-" ] || band=
    totals=$((totals + more))
    continued=$((continued + again))
  done
  same "$1: totals rows of the missed-multiplier tables" "$totals" "$tables"
  if [ "$continued" -eq 0 ]; then
    echo "$1: no band's missed-multiplier table ran over two pages; its repeated head went untested"
    fail=1
  fi
}

# --- The bundled log's page.
"$replay" --cty "$cty" --out "$work/out" --analysis "$work/analysis.html" "$log" \
  >"$work/report.txt" 2>"$work/replay.err"
measured_dom "$work/analysis.html" "$work/dom.html"

# From the log: QSO lines per clock hour ("2026-03-14 12 29"), in time order.
awk '$1 == "QSO:" { print $4 " " substr($5, 1, 2) }' "$log" | sort | uniq -c |
  awk '{ print $2 " " $3 " " $1 }' >"$work/log-hours.txt"
first=$(head -n 1 "$work/log-hours.txt" | cut -d' ' -f1,2)
last=$(tail -n 1 "$work/log-hours.txt" | cut -d' ' -f1,2)
span=$(( ($(date -u -d "$last:00" +%s) - $(date -u -d "$first:00" +%s)) / 3600 + 1 ))

# From the page: each bar's hour with its stored QSOs (counted and duplicates), and the times of
# the QSOs the plug-in rejected, which no bar holds.
bars() {  # dom file
  grep -o '<g class="hour" data-hour="[^"]*" data-qsos="[0-9]*" data-dupes="[0-9]*"' "$1" |
    sed 's/.*data-hour="\([^"]*\):00" data-qsos="\([0-9]*\)" data-dupes="\([0-9]*\)"/\1 \2 \3/'
}
bars "$work/dom.html" >"$work/bars.txt"
grep -o 'data-rejected-at="[^"]*"' "$work/dom.html" | sed 's/.*="\(.\{13\}\).*/\1/' \
  >"$work/rejected.txt" || true

same "number of bars" "$(wc -l <"$work/bars.txt")" "$span"
same "first bar" "$(head -n 1 "$work/bars.txt" | cut -d' ' -f1,2)" "$first"
# Each bar plus the rejected QSOs of its hour is every QSO line of that hour in the log.
awk 'FILENAME == ARGV[1] { logged[$1 " " $2] = $3; next }
     FILENAME == ARGV[2] { rejected[$0]++; next }
     { hour = $1 " " $2; got = $3 + $4 + rejected[hour]; want = logged[hour] + 0;
       if (got != want) print "hour " hour ": the bar and rejected QSOs hold " got ", the log " want }' \
  "$work/log-hours.txt" "$work/rejected.txt" "$work/bars.txt" >"$work/hour-mismatch.txt"
if [ -s "$work/hour-mismatch.txt" ]; then
  cat "$work/hour-mismatch.txt"
  fail=1
fi
busiest_log=$(sort -k3,3nr -k1,2 "$work/log-hours.txt" | head -n 1 | cut -d' ' -f1,2)
busiest_page=$(awk '{ print $1, $2, $3 + $4 }' "$work/bars.txt" | sort -k3,3nr -k1,2 | head -n 1 |
  cut -d' ' -f1,2)
same "hour with the most QSOs" "$busiest_page" "$busiest_log"

# Totals and the lines' last points against the report: "Total\t 482\t 5696\t ..." and
# "Score: 5696*(112+32+16+17+3) = 1025280".
report_total() { awk -F'\t' '$1 == "Total" { print $2 + 0 }' "$1"; }
report_score() { sed -n 's/^Score: .* = \(-\{0,1\}[0-9]*\).*/\1/p' "$1"; }
report_mults() {
  sed -n 's/^Score: [0-9]*\*(\([0-9+]*\)).*/\1/p' "$1" | tr '+' '\n' | awk '{ s += $1 } END { print s }'
}
total_qsos=$(report_total "$work/report.txt")
score=$(report_score "$work/report.txt")
multipliers=$(report_mults "$work/report.txt")
counted=$(awk '{ s += $3 } END { print s }' "$work/bars.txt")
same "counted QSOs in the bars" "$counted" "$total_qsos"
figure() {  # name, dom file: the figure as shown
  grep -o "data-figure=\"$1\"[^>]*><span class=\"label\">[^<]*</span><span class=\"value\">[^<]*" \
    "$2" | sed 's/.*>//'
}
same "summary QSOs" "$(figure QSOs "$work/dom.html" | plain)" "$total_qsos"
same "summary score" "$(figure Score "$work/dom.html" | plain)" "$score"
same "summary multipliers" "$(figure Multipliers "$work/dom.html")" "$multipliers"
same "summary points" "$(figure Points "$work/dom.html")" "5${thin}696"
line_points() {  # line, dom file[, log number]
  sed -n "s/.*data-line=\"$1\"\\(.*\\)/\\1/p" "$2" | sed 's/<\/svg>.*//' |
    sed "s/.*<g class=\"series\" data-log=\"${3:-1}\">//" | sed 's/<\/g>.*//' |
    grep -o 'data-value="-\{0,1\}[0-9]*"' | sed 's/data-value="\(.*\)"/\1/'
}
same "points of the score line" "$(line_points score "$work/dom.html" | wc -l)" "$((span + 1))"
same "first score point" "$(line_points score "$work/dom.html" | head -n 1)" "0"
same "last score point" "$(line_points score "$work/dom.html" | tail -n 1)" "$score"
same "last multipliers point" "$(line_points multipliers "$work/dom.html" | tail -n 1)" "$multipliers"
same "last QSO point" "$(line_points qsos "$work/dom.html" | tail -n 1)" "$total_qsos"

# The rate sheet: each hour's total is its bar's counted QSOs, the running total ends at the
# report's total, and the total row holds the report's QSOs by band, the duplicates, the total,
# the points and the multipliers.
grep -o '<tr data-hour="[^"]*" data-total="[0-9]*" data-running="[0-9]*"' "$work/dom.html" |
  sed 's/.*data-hour="\([^"]*\):00" data-total="\([0-9]*\)".*/\1 \2/' >"$work/sheet.txt"
same "rate sheet hours" "$(cat "$work/sheet.txt")" "$(cut -d' ' -f1-3 "$work/bars.txt")"
same "rate sheet running total" \
  "$(grep -o 'data-running="[0-9]*"' "$work/dom.html" | tail -n 1 | tr -dc 0-9)" "$total_qsos"
sheet_total=$(sed -n 's/.*<table class="ratesheet">.*<tr class="total" data-total="[0-9]*"><th>Total<\/th>\(.*\)/\1/p' "$work/dom.html" |
  sed 's/<\/tr>.*//' | sed 's/<\/td><td>/ /g; s/<[^>]*>//g' | plain)
report_bands=$(awk -F'\t' '/^Band/ { on = 1; next } $1 == "Total" { on = 0 } on { printf "%d ", $2 }' \
  "$work/report.txt")
dupes=$(awk -F'\t' '$1 == "Dupe" { print $2 + 0 }' "$work/report.txt")
total_points=$(awk -F'\t' '$1 == "Total" { print $3 + 0 }' "$work/report.txt")
same "rate sheet total row" "$sheet_total" \
  "$report_bands$dupes $total_qsos  $total_points  $multipliers "
same "labels cut at a chart's edge" "$(sed -n 's/.*data-cut="\([^"]*\)".*/\1/p' "$work/dom.html")" ""

# --- A generated log of 7,000 QSOs over 48 hours from 00:00 UTC, scoring some 61 million.
awk -F: -v count=7000 -v want=126 '
  /^[A-Za-z0-9]/ { p = $8; gsub(/ /, "", p); if (p !~ /^\*/ && p !~ /\//) prefixes[n++] = p }
  END {
    if (n > want) n = want
    print "START-OF-LOG: 3.0"; print "CONTEST: KORVANE"; print "CALLSIGN: DL1ABC"
    split("3580 7040 14080 21080 28080", khz, " ")
    for (i = 0; i < count; i++) {
      s = int(i * 48 * 3600 / count)
      band = int(i / 7) % 5 + 1
      p = prefixes[i % n]
      call = p (p ~ /[0-9]$/ ? "" : (i % 10)) sprintf("%c%c%c", 65 + int(i / 676) % 26, 65 + int(i / 26) % 26, 65 + i % 26)
      printf "QSO: %5d RY 2024-09-%02d %02d%02d DL1ABC 599 %04d %s 599 %04d\n", khz[band] + i % 20,
        28 + int(s / 86400), int(s / 3600) % 24, int(s / 60) % 60, i + 1, call, i % 900 + 1
    }
    print "END-OF-LOG:"
  }' "$cty" >"$work/big.log"
"$replay" --cty "$cty" --out "$work/big" --analysis "$work/big.html" "$work/big.log" \
  >"$work/big-report.txt" 2>"$work/big.err"
measured_dom "$work/big.html" "$work/big-dom.html"
big_score=$(report_score "$work/big-report.txt")
if [ "$big_score" -lt 10000000 ]; then
  echo "the generated log scores $big_score, not the eight digits it is to show"
  fail=1
fi
same "big score as shown" "$(figure Score "$work/big-dom.html")" \
  "$(echo "$big_score" | sed -e ':a' -e "s/\\([0-9]\\)\\([0-9]\\{3\\}\\)\\($\\|$thin\\)/\\1$thin\\2\\3/; ta")"
same "last big score point" "$(line_points score "$work/big-dom.html" | tail -n 1)" "$big_score"
same "labels of the big log's charts cut at an edge" \
  "$(sed -n 's/.*data-cut="\([^"]*\)".*/\1/p' "$work/big-dom.html")" ""
labels=$(sed -n 's/.*data-labels="\([0-9]*\)".*/\1/p' "$work/big-dom.html")
if [ "${labels:-0}" -lt 100 ]; then
  echo "only '${labels:-}' chart labels were measured"
  fail=1
fi
# The score axis reads its top value in full, grouped: "70 000 000" or the like.
top=$(sed -n 's/.*data-line="score"\(.*\)/\1/p' "$work/big-dom.html" | sed 's/<\/svg>.*//' |
  grep -o '<text class="value"[^>]*>[^<]*' | sed 's/.*>//' | tail -n 1)
case "$(echo "$top" | plain)" in
  [1-9]0000000 | [1-9][0-9]000000) ;;
  *) echo "the score axis' top label reads '$top'"; fail=1 ;;
esac
same "the last day label" "$(grep -o '<text class="daylabel"[^>]*>[^<]*' "$work/big-dom.html" |
  tail -n 1 | sed 's/.*>//')" "30.09"

# --- Three logs side by side: the bundled log, its ADIF twin, and a log of another call a year
# earlier with every third QSO left out.
adi="${log%.log}.adi"
awk '$1 == "QSO:" && ++q % 3 == 0 { next }
     { sub(/DL2KRV/, "DL9ZZZ"); sub(/2026-03-14/, "2025-03-15"); sub(/2026-03-15/, "2025-03-16"); print }' \
  "$log" >"$work/other.log"
"$replay" --cty "$cty" --out "$work/three" --analysis "$work/three.html" "$log" "$adi" \
  "$work/other.log" >"$work/three.out" 2>"$work/three.err"
dom "$work/three.html" "$work/three-dom.html"
same "comparison stdout" "$(cat "$work/three.out")" ""
n=1
for each in "$log" "$adi" "$work/other.log"; do
  r="$work/three/log-$n/report.txt"
  cell() {
    grep -o "<td data-log=\"$n\" data-figure=\"$1\" data-value=\"[-0-9]*\"" "$work/three-dom.html" |
      sed 's/.*data-value="\(.*\)"/\1/'
  }
  same "log $n QSOs" "$(cell QSOs)" "$(report_total "$r")"
  same "log $n score" "$(cell Score)" "$(report_score "$r")"
  same "log $n multipliers" "$(cell Multipliers)" "$(report_mults "$r")"
  same "log $n duplicates" "$(cell Duplicates)" "$(awk -F'\t' '$1 == "Dupe" { print $2 + 0 }' "$r")"
  same "log $n bad QSOs" "$(cell 'Bad QSOs')" "$(awk -F'\t' '$1 == "Bad QSO" { print $2 + 0 }' "$r")"
  same "log $n last score point" "$(line_points score "$work/three-dom.html" "$n" | tail -n 1)" \
    "$(report_score "$r")"
  same "log $n last QSO point" "$(line_points qsos "$work/three-dom.html" "$n" | tail -n 1)" \
    "$(report_total "$r")"
  # Its own report when scored alone is the same report.
  "$replay" --cty "$cty" --out "$work/alone-$n" --analysis "$work/alone-$n.html" "$each" \
    >"$work/alone-$n.txt" 2>/dev/null
  same "log $n report alone and compared" "$(cat "$work/alone-$n.txt")" "$(cat "$r")"
  n=$((n + 1))
done
# On the contest's clock the logs of 2026 and 2025 start at the same place.
first_x() {
  sed -n 's/.*data-line="score"\(.*\)/\1/p' "$work/three-dom.html" | sed 's/<\/svg>.*//' |
    sed "s/.*<g class=\"series\" data-log=\"$1\">//" | grep -o 'cx="[0-9.]*"' | head -n 1
}
same "first point of the year-earlier log" "$(first_x 3)" "$(first_x 1)"
same "bar charts" "$(grep -c '' <<EOF2
$(grep -o '<div class="small" data-log="[0-9]"' "$work/three-dom.html")
EOF2
)" "3"

# Worked by one, not by the other: the set difference of the multipliers each log's own page
# lists per band, against the cells of the comparison's missed-multiplier tables.
worked_labels() {  # single-log page, band: the labels, sorted
  sed -n "s/.*<h3 data-band=\"$2\"[^>]*>\\(.*\\)/\\1/p" "$1" | sed 's/<\/ul>.*//' |
    grep -o '<li[^>]*data-label="[^"]*"' | sed 's/.*data-label="//; s/"$//' | sort
}
differences=0
for pair in "1 3" "3 1" "1 2"; do
  a=${pair% *}
  b=${pair#* }
  for band in 80m 40m 20m 15m 10m; do
    worked_labels "$work/alone-$a.html" "$band" >"$work/a.txt"
    worked_labels "$work/alone-$b.html" "$band" >"$work/b.txt"
    want=$(comm -23 "$work/a.txt" "$work/b.txt" | tr '\n' ' ')
    [ -z "$want" ] || differences=$((differences + 1))
    got=$(grep -o "<tr data-band=\"$band\" data-label=\"[^\"]*\"><th[^>]*>[^<]*</th>\\(<td[^>]*>[^<]*</td>\\)*" \
        "$work/three-dom.html" |
      awk -v a="$a" -v b="$b" '{
        label = $0; sub(/^[^>]*data-label="/, "", label); sub(/".*/, "", label)
        if (index($0, "data-log=\"" a "\" data-worked=\"1\"") &&
            index($0, "data-log=\"" b "\" data-worked=\"0\"")) print label
      }' | sort | tr '\n' ' ')
    same "worked by log $a, not by log $b, on $band" "$got" "$want"
  done
done
if [ "$differences" -eq 0 ]; then
  echo "no log misses a multiplier of another: the set difference went untested"
  fail=1
fi

# A log that cannot be scored is named, and no page is written.
printf 'START-OF-LOG: 3.0\nQSO: 14085 RY 2020-03-14\n' >"$work/bad.log"
if "$replay" --cty "$cty" --out "$work/bad" --analysis "$work/bad.html" "$log" "$work/bad.log" \
  >/dev/null 2>"$work/bad.err"; then
  echo "a comparison with a log that cannot be scored succeeded"
  fail=1
fi
grep -q "no analysis page: 1 of 2 logs could not be scored: $work/bad.log" "$work/bad.err" ||
  { echo "the refusal does not name the log: $(cat "$work/bad.err")"; fail=1; }
[ ! -e "$work/bad.html" ] || { echo "a page was written for a comparison that failed"; fail=1; }

# The three logs printed: no half-empty page, each table's totals once at its end, a band's table
# named on every page it runs over, no heading or caption apart from what it heads.
print_pdf "$work/three.html" "$work/three.pdf"
printed_pages "the three logs printed" "$work/three.pdf" "$work/three.html"

# Printed, the rate sheets keep their heads on every page.
print_pdf "$work/big.html" "$work/big.pdf"
head_on_every_page "rate sheet of 7,000 QSOs" "$work/big.pdf" "Rate sheet" \
  "Score, multipliers and QSOs over time" "Running points" '[0-9]{2}\.[0-9]{2} [0-9]{2}:00 '
total_once_at_end "rate sheet of 7,000 QSOs" "$work/big.pdf" "Rate sheet" \
  "Score, multipliers and QSOs over time" '[0-9]{2}\.[0-9]{2} [0-9]{2}:00 '
sed 's/DL1ABC/DL9ABC/' "$work/big.log" >"$work/big2.log"
"$replay" --cty "$cty" --out "$work/bigs" --analysis "$work/bigs.html" "$work/big.log" \
  "$work/big2.log" >/dev/null 2>>"$work/big.err"
print_pdf "$work/bigs.html" "$work/bigs.pdf"
head_on_every_page "rate sheets side by side" "$work/bigs.pdf" "Rate sheets side by side" \
  "Lead and lag" "Total points" '[0-9]{2}\.[0-9]{2} [0-9]{2}:00 '

if [ "$fail" -ne 0 ]; then
  cat "$work/replay.err" "$work/three.err"
  exit 1
fi
echo "chromium drew $span hourly bars, the rate sheet and the lines in agreement with the log and" \
  "the report; the $big_score score's charts keep their $labels labels inside; three logs compared"
