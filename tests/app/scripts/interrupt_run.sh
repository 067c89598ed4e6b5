#!/bin/bash
# Interrupts a long scripted run with SIGTERM once it has won two levels, then checks what a
# finished run leaves: exit status 143, the summary line, the summary file (naming the
# signal), and the saved level (a new run over the same data starts at the level after the
# ones the summary counts as won).
#   interrupt_run.sh SIDEBRAWL WORKDIR
set -u
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
"$game" --headless --autoplay --levels 1000 --data-dir "$work/data" --summary "$work/s.json" >"$work/run.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  grep -q "autoplay: starting level 3" "$work/run.log" && break
  sleep 0.1
done
grep -q "autoplay: starting level 3" "$work/run.log" || { echo "the run never reached level 3"; kill -9 $pid; exit 1; }
kill -TERM $pid
wait $pid
rc=$?
[ $rc -eq 143 ] || { echo "exit status $rc, expected 143"; tail -20 "$work/run.log"; exit 1; }
grep -q "^autoplay: levels=" "$work/run.log" || { echo "no summary line"; exit 1; }
[ -f "$work/s.json" ] || { echo "no summary file"; exit 1; }
grep -q '"stopReason": "interrupted by SIGTERM"' "$work/s.json" || { echo "the summary does not name the signal"; cat "$work/s.json"; exit 1; }
won=$(sed -n 's/^  "won": \([0-9]*\),$/\1/p' "$work/s.json")
[ -n "$won" ] && [ "$won" -ge 2 ] || { echo "won is '$won', expected at least 2"; exit 1; }
"$game" --headless --autoplay --levels 1 --data-dir "$work/data" >"$work/again.log" 2>&1 || { echo "the second run failed"; exit 1; }
grep -q "autoplay: starting level $((won + 1))$" "$work/again.log" || {
  echo "the second run did not start at level $((won + 1))"; grep "starting level" "$work/again.log"; exit 1; }
echo "interrupted after $won won levels; the next run starts at level $((won + 1))"
