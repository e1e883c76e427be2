#!/usr/bin/awk -f
# The software Extended's heavy-table Calculate against the hardware one's,
# by processor time, from CSV outputs of bench_calculate (told apart by
# their label): the ratio of the totals over every heavy benchmark both ran,
# and the largest single ratio. Each benchmark counts with its fastest run,
# the one least slowed by other work on the machine.
# Usage: calculate_ratio.awk FILE.csv...
BEGIN { FS = "," }
$1 ~ /\/heavy"$/ {
  name = $1
  gsub(/"/, "", name)
  sub(/^Calculate\//, "", name)
  kind = $8 ~ /software/ ? "software" : "hardware"
  if (!((kind, name) in best) || $4 < best[kind, name]) best[kind, name] = $4
  names[name] = 1
}
END {
  for (name in names) {
    if (!(("hardware", name) in best) || !(("software", name) in best)) continue
    hardware += best["hardware", name]
    software += best["software", name]
    ratio = best["software", name] / best["hardware", name]
    if (ratio > worst) { worst = ratio; worstName = name }
  }
  if (hardware == 0) { print "not measured (no heavy benchmark in both)"; exit }
  printf "%.2f overall, at most %.2f (%s)", software / hardware, worst, worstName
}
