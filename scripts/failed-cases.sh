#!/usr/bin/env bash
# Prints each failed test case of a ctest log with its failure messages (at most 40 lines a
# case, 400 in all). Usage: scripts/failed-cases.sh <LastTest.log>
set -euo pipefail
log=${1:?usage: scripts/failed-cases.sh <LastTest.log>}
[ -f "$log" ] || { echo "no test log at $log"; exit 1; }
echo "---- failed cases ----"
awk '
  /^[0-9]+\/[0-9]+ Test: / { test = $3 }
  /^\[ RUN      \] / { name = $4; n = 0; buf = ""; next }
  /^\[  FAILED  \] / && name != "" && $4 == name {
    print "[" test "] " name; printf "%s", buf; name = ""; shown++; next
  }
  /^\[       OK \] / { name = ""; next }
  name != "" && n < 40 { buf = buf "    " $0 "\n"; n++ }
' "$log" | head -n 400
# Each failed test's own status line (failed, timed out, crashed), read after its output.
awk '
  /^[0-9]+\/[0-9]+ Test: / { test = $3; after = 0 }
  /^<end of output>$/ { after = 1; next }
  after && /^Test Passed\.$/ { after = 0 }
  after && /^(Test (Failed|Timeout|Not Run)|Exception|Other|Failed)/ { print test ": " $0; after = 0 }
' "$log" | head -n 40
