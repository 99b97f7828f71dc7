#!/usr/bin/env python3
"""Runs ctest entries many times at once under glibc's malloc checks and counts failures.

Not part of CI: a heap fault that shows once in hundreds of runs under load is what it is for.

  scripts/stress-malloc-checks.py [--build build] [--runs 1000] [--jobs 16] [--seconds S] [--gtest-filter F]
                                  -R REGEX[@RUNS]...

Each entry matched by an expression runs --runs times, or RUNS times when the expression
names its own count. For example, the main-menu scene tests 1000 times with the chapter
play-through 4 times alongside:
  scripts/stress-malloc-checks.py --gtest-filter 'MainMenuScene.*' -R 'OrvexShellTests.once$' -R playthrough.chapter1@4

Each run gets its own scratch folder (ORVEX_TEST_TMP, and the build's test-tmp folder in the
entry's command and environment), so entries that write fixed folders can run side by side.
A gtest entry's own filter is replaced by --gtest-filter when one is given, and its
result file goes to the run's folder. A run passes as ctest would judge it: exit status, pass and fail expressions, timeout.
Output of failed runs is kept under <build>/stress-malloc-checks/. With --seconds, no run
starts after that time (the runs under way finish) and the table counts what ran.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import time
import xml.etree.ElementTree

MALLOC_CHECKS = {
    "LD_PRELOAD": "libc_malloc_debug.so.0",
    "MALLOC_CHECK_": "3",
    "MALLOC_PERTURB_": "165",
}


def load_tests(build, patterns, default_runs):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    tests = []
    for test in json.loads(listing)["tests"]:
        counts = [runs for pattern, runs in patterns if re.search(pattern, test["name"])]
        if not counts:
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        tests.append({
            "name": test["name"],
            "command": test["command"],
            "directory": properties.get("WORKING_DIRECTORY", build),
            "environment": properties.get("ENVIRONMENT", []),
            "pass": properties.get("PASS_REGULAR_EXPRESSION", []),
            "fail": properties.get("FAIL_REGULAR_EXPRESSION", []),
            "timeout": float(properties.get("TIMEOUT", 1500)),
            "will_fail": properties.get("WILL_FAIL", False),
            "runs": counts[0] if counts[0] is not None else default_runs,
        })
    return tests


def judge(test, status, output):
    """Why the run failed, or None: ctest's rules (its expressions' "." also matches a line break)."""
    if status is None:
        return "timeout"
    for pattern in test["fail"]:
        if re.search(pattern, output, re.DOTALL):
            return "fail expression " + pattern
    if test["pass"]:
        passed = any(re.search(pattern, output, re.DOTALL) for pattern in test["pass"])
        return None if passed else "no pass expression matched"
    failed = status != 0
    if test["will_fail"]:
        failed = not failed
    return "exit status %d" % status if failed else None


def gtest_arguments(command, gtest_filter, scratch):
    """The entry's command with the run's filter and result file, for gtest programs."""
    if not any(argument.startswith("--gtest_") for argument in command):
        return command
    kept = [argument for argument in command
            if not argument.startswith("--gtest_output=") and
            not (gtest_filter is not None and argument.startswith("--gtest_filter="))]
    kept.append("--gtest_output=xml:" + os.path.join(scratch, "results.xml"))
    if gtest_filter is not None:
        kept.append("--gtest_filter=" + gtest_filter)
    return kept


def run_once(test, index, build, scratch_root, gtest_filter, deadline):
    if deadline is not None and time.monotonic() > deadline:
        return test["name"], "not started", 0.0, None, (0, 0)
    scratch = os.path.join(scratch_root, "run-%d" % index)
    os.makedirs(scratch, exist_ok=True)
    shared_tmp = os.path.join(os.path.abspath(build), "test-tmp")
    own_tmp = os.path.join(scratch, "test-tmp")

    def localise(text):
        return text.replace(shared_tmp, own_tmp)

    environment = dict(os.environ)
    for entry in test["environment"]:
        key, _, value = entry.partition("=")
        environment[key] = localise(value)
    environment["ORVEX_TEST_TMP"] = scratch
    environment.update(MALLOC_CHECKS)
    command = gtest_arguments([localise(argument) for argument in test["command"]], gtest_filter, scratch)
    started = time.monotonic()
    try:
        done = subprocess.run(command, cwd=test["directory"], env=environment, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=test["timeout"])
        status, output = done.returncode, done.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as expired:
        status, output = None, (expired.stdout or b"").decode("utf-8", "replace")
    reason = judge(test, status, output)
    seconds = time.monotonic() - started
    cases = count_gtest_cases(os.path.join(scratch, "results.xml"))
    if reason is None:
        shutil.rmtree(scratch, ignore_errors=True)
    else:
        with open(os.path.join(scratch, "output.txt"), "w") as log:
            log.write("%s\n%s\n\n%s" % (test["name"], reason, output))
    return test["name"], reason, seconds, scratch, cases


def count_gtest_cases(results):
    """(tests run, tests failed) of a gtest result file; (0, 0) without one."""
    try:
        root = xml.etree.ElementTree.parse(results).getroot()
    except (OSError, xml.etree.ElementTree.ParseError):
        return 0, 0
    return int(root.get("tests", 0)) - int(root.get("disabled", 0)) - int(root.get("skipped", 0)), \
        int(root.get("failures", 0)) + int(root.get("errors", 0))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=1000, help="runs of each entry")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4, help="runs at once")
    parser.add_argument("-R", dest="patterns", action="append", required=True, help="ctest name expression")
    parser.add_argument("--gtest-filter", help="the filter of the gtest entries' runs")
    parser.add_argument("--seconds", type=float, help="start no run after this many seconds")
    arguments = parser.parse_args()

    patterns = []
    for pattern in arguments.patterns:
        expression, at, count = pattern.rpartition("@")
        patterns.append((expression, int(count)) if at and count.isdigit() else (pattern, None))
    tests = load_tests(arguments.build, patterns, arguments.runs)
    if not tests:
        sys.exit("no ctest entry matches " + " ".join(arguments.patterns))
    # Interleaved, so that every entry runs alongside the others from the start.
    schedule = [test for _, test in sorted(((i / test["runs"], test) for test in tests for i in range(test["runs"])),
                                           key=lambda pair: pair[0])]
    scratch_root = os.path.join(os.path.abspath(arguments.build), "stress-malloc-checks")
    shutil.rmtree(scratch_root, ignore_errors=True)
    os.makedirs(scratch_root)
    print("%d runs of %d entries, %d at once, with %s" %
          (len(schedule), len(tests), arguments.jobs, " ".join("%s=%s" % item for item in MALLOC_CHECKS.items())),
          flush=True)

    started = time.monotonic()
    deadline = started + arguments.seconds if arguments.seconds is not None else None
    runs = {test["name"]: 0 for test in tests}
    failures = {test["name"]: 0 for test in tests}
    cases = {test["name"]: [0, 0] for test in tests}
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        pending = [pool.submit(run_once, test, i, arguments.build, scratch_root, arguments.gtest_filter, deadline)
                   for i, test in enumerate(schedule)]
        for finished, future in enumerate(concurrent.futures.as_completed(pending), 1):
            name, reason, seconds, scratch, (run_cases, failed_cases) = future.result()
            if scratch is None:
                continue
            runs[name] += 1
            cases[name][0] += run_cases
            cases[name][1] += failed_cases
            if reason is not None:
                failures[name] += 1
                print("FAILED %s (%s) after %.1f s: %s/output.txt" % (name, reason, seconds, scratch), flush=True)
            if finished % 50 == 0:
                print("%d/%d runs, %d failed, %.0f s" %
                      (finished, len(schedule), sum(failures.values()), time.monotonic() - started), flush=True)

    print("\n%-50s %6s %8s %10s %14s" % ("entry", "runs", "failures", "gtest runs", "gtest failures"))
    for test in tests:
        name = test["name"]
        print("%-50s %6d %8d %10d %14d" % (name, runs[name], failures[name], cases[name][0], cases[name][1]))
    print("%d runs, %d failures, %.0f s" % (sum(runs.values()), sum(failures.values()), time.monotonic() - started))
    sys.exit(1 if any(failures.values()) else 0)


if __name__ == "__main__":
    main()
