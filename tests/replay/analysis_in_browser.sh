#!/bin/sh
# Renders the analysis page of a Cabrillo log in headless Chromium and checks the charts the
# browser built against the log itself and against the plug-in's report.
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
work=$(mktemp -d /tmp/korvane-analysis-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
"$replay" --cty "$cty" --out "$work/out" --analysis "$work/analysis.html" "$log" \
  >"$work/report.txt" 2>"$work/replay.err"
"$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --dump-dom "file://$work/analysis.html" \
  >"$work/dom.html" 2>"$work/browser.err"

fail=0
same() {  # what, got, want
  if [ "$2" != "$3" ]; then
    echo "$1: the page shows '$2', want '$3'"
    fail=1
  fi
}

# From the log: QSO lines per clock hour ("2026-03-14 12 29"), in time order.
awk '$1 == "QSO:" { print $4 " " substr($5, 1, 2) }' "$log" | sort | uniq -c |
  awk '{ print $2 " " $3 " " $1 }' >"$work/log-hours.txt"
first=$(head -n 1 "$work/log-hours.txt" | cut -d' ' -f1,2)
last=$(tail -n 1 "$work/log-hours.txt" | cut -d' ' -f1,2)
span=$(( ($(date -u -d "$last:00" +%s) - $(date -u -d "$first:00" +%s)) / 3600 + 1 ))

# From the page: each bar's hour with its stored QSOs (counted and duplicates), and the times of
# the QSOs the plug-in rejected, which no bar holds.
grep -o '<g class="hour" data-hour="[^"]*" data-qsos="[0-9]*" data-dupes="[0-9]*"' \
  "$work/dom.html" |
  sed 's/.*data-hour="\([^"]*\):00" data-qsos="\([0-9]*\)" data-dupes="\([0-9]*\)"/\1 \2 \3/' \
  >"$work/bars.txt"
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
total_qsos=$(awk -F'\t' '$1 == "Total" { print $2 + 0 }' "$work/report.txt")
score=$(sed -n 's/^Score: .* = \(-\{0,1\}[0-9]*\).*/\1/p' "$work/report.txt")
multipliers=$(sed -n 's/^Score: [0-9]*\*(\([0-9+]*\)).*/\1/p' "$work/report.txt" | tr '+' '\n' |
  awk '{ s += $1 } END { print s }')
counted=$(awk '{ s += $3 } END { print s }' "$work/bars.txt")
same "counted QSOs in the bars" "$counted" "$total_qsos"
figure() {
  grep -o "data-figure=\"$1\"><span class=\"label\">[^<]*</span><span class=\"value\">[^<]*" \
    "$work/dom.html" | sed 's/.*>//'
}
same "summary QSOs" "$(figure QSOs)" "$total_qsos"
same "summary score" "$(figure Score)" "$score"
same "summary multipliers" "$(figure Multipliers)" "$multipliers"
line_points() {
  sed -n "s/.*data-line=\"$1\"\\(.*\\)/\\1/p" "$work/dom.html" | sed 's/<\/svg>.*//' |
    grep -o 'data-value="-\{0,1\}[0-9]*"' | sed 's/data-value="\(.*\)"/\1/'
}
same "points of the score line" "$(line_points score | wc -l)" "$((span + 1))"
same "first score point" "$(line_points score | head -n 1)" "0"
same "last score point" "$(line_points score | tail -n 1)" "$score"
same "last multipliers point" "$(line_points multipliers | tail -n 1)" "$multipliers"

if [ "$fail" -ne 0 ]; then
  cat "$work/replay.err"
  exit 1
fi
echo "chromium drew $span hourly bars and the score lines; they agree with the log and the report"
