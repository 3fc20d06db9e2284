#!/usr/bin/env bash
# What the idle scripts read of a process from /proc (sourced by
# scripts/idle_cpu.sh and scripts/idle_window.sh).

# The program's time on the processor in nanoseconds (utime + stime in
# clock ticks where the scheduler's own count is missing).
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cut -d' ' -f1 "/proc/$1/schedstat"
  else
    local ticks
    ticks=$(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat")
    echo $((ticks * 1000000000 / $(getconf CLK_TCK)))
  fi
}

# How often the program went to sleep and was woken.
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
