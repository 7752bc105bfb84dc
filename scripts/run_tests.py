#!/usr/bin/python3
"""Runs the test programs of a build folder, each in a few processes instead of one a test case.

Starting a sanitized test program (its libraries, Qt, the sanitizer's own start) costs more
than most of its test cases, so each program runs its cases in a few processes ("shards",
at most --shard cases each, dealt out in turn so that a suite's slow cases spread), several
processes at once. Every case is still reported by name as it ends, with its time; a failing
case is named with its output. A case that crashes its process or overruns its time limit is
named, and the cases after it run on in a new process. A sanitizer's report within a case
fails that case; a failure after the last case (a leak found at exit) has each case of that
process run alone, so that the one that leaks is named. A failure's output is printed in
full as it is seen, and kept in a file of its own under the build folder
(Testing/runs/<run>/failed/), which the closing lines name; each process's whole output is
kept beside it. The closing line counts the cases: "N passed, N failed".

The programs are the tests that CMake registered in the build folder (one a program, see
tb_add_gtest in cmake/Tillbridge.cmake), with their environment; TB_TEST_CASE_TIMEOUT in it
is the time limit of one case, in seconds.

    run_tests.py <build folder> [-j jobs] [-R regex] [--shard cases] [--label word] [--counts file]
                 [--failures file] [--list]
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import selectors
import shutil
import signal
import subprocess
import sys
import threading
import time

SANITIZER_REPORT = re.compile(r'^(==\d+==ERROR: \w+Sanitizer|WARNING: ThreadSanitizer:|'
                              r'SUMMARY: \w+Sanitizer|.*: runtime error: )')
RESULT = re.compile(r'\[ +(OK|FAILED|SKIPPED) +\] (\S+?)(?:,| \((\d+) ms\)|$)')


class Program:
    def __init__(self, test):
        self.name = test['name']
        self.command = test['command']
        props = {p['name']: p['value'] for p in test.get('properties', [])}
        self.env = dict(os.environ)
        for item in props.get('ENVIRONMENT', []):
            key, _, value = item.partition('=')
            self.env[key] = value
        self.cwd = props.get('WORKING_DIRECTORY')
        self.case_timeout = float(self.env.get('TB_TEST_CASE_TIMEOUT', '300'))
        self.cases = []
        self.disabled = []


class Shard:
    def __init__(self, program, cases, label):
        self.program = program
        self.cases = cases
        self.label = label


class Run:
    """What one process of a shard did: each case's result and output."""

    def __init__(self):
        self.results = {}   # case -> (status, seconds, output lines)
        self.running = None
        self.ended = None   # why the process ended inside a case: 'crashed' or 'timed out'
        self.tail = []      # output after the last case
        self.returncode = None


def load_programs(build, pattern):
    listing = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'],
                             check=True, capture_output=True, text=True).stdout
    tests = [t for t in json.loads(listing)['tests'] if not pattern or re.search(pattern, t['name'])]
    missing = [t['name'] for t in tests if 'command' not in t]
    if missing:
        raise RuntimeError('not built: ' + ' '.join(missing))
    return [Program(t) for t in tests]


def list_cases(program):
    """The program's cases as gtest lists them, and the disabled ones apart."""
    out = subprocess.run(program.command + ['--gtest_list_tests'], env=program.env, cwd=program.cwd,
                         capture_output=True, text=True, errors='replace')
    if out.returncode != 0:
        raise RuntimeError(f'listing its tests failed (exit {out.returncode}):\n' + out.stdout + out.stderr)
    suite = None
    for line in out.stdout.splitlines():
        text = line.split('  #')[0].rstrip()
        if not text:
            continue
        if not line.startswith(' '):
            suite = text
        elif suite is not None:
            name = suite + text.strip()
            disabled = suite.startswith('DISABLED_') or '.DISABLED_' in name or '/DISABLED_' in suite
            (program.disabled if disabled else program.cases).append(name)


def listing_error(program):
    try:
        list_cases(program)
        return None
    except (RuntimeError, OSError) as error:
        return f'run_tests.py: {program.name}: {error}'


def run_process(shard, log_path):
    """Runs the shard's cases in one process; returns what happened."""
    program = shard.program
    run = Run()
    command = program.command + ['--gtest_filter=' + ':'.join(shard.cases)]
    process = subprocess.Popen(command, env=program.env, cwd=program.cwd, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, start_new_session=True)
    selector = selectors.DefaultSelector()
    selector.register(process.stdout, selectors.EVENT_READ)
    pending = b''
    lines = []
    last = case_began = time.monotonic()
    exited = None
    with open(log_path, 'wb') as log:
        while True:
            now = time.monotonic()
            quiet = now - (case_began if run.running else last)
            if quiet > program.case_timeout and not run.ended:
                # A case over its time, or a program silent that long outside any case.
                run.ended = f'timed out after {program.case_timeout:.0f} s'
                kill(process)
            if exited is None and process.poll() is not None:
                exited = now
            if exited is not None and now - exited > 5:
                break  # a process it started still holds the output open
            if not selector.select(timeout=0.5):
                continue
            chunk = os.read(process.stdout.fileno(), 65536)
            if not chunk:
                break
            last = time.monotonic()
            log.write(chunk)
            pending += chunk
            *complete, pending = pending.split(b'\n')
            for raw in complete:
                line = raw.decode('utf-8', 'replace')
                if line.startswith('[ RUN      ] '):
                    run.running = line[13:].strip()
                    case_began = last
                    lines = [line]
                    continue
                lines.append(line)
                if run.running:
                    match = RESULT.search(line)
                    if match and match.group(2) == run.running:
                        status = {'OK': 'passed', 'FAILED': 'failed', 'SKIPPED': 'skipped'}[match.group(1)]
                        if any(SANITIZER_REPORT.match(x) for x in lines):
                            status = 'failed'
                        seconds = int(match.group(3)) / 1000 if match.group(3) else last - case_began
                        run.results[run.running] = (status, seconds, lines)
                        run.running, lines = None, []
        if pending:
            lines.append(pending.decode('utf-8', 'replace'))
    kill(process)
    process.wait()
    process.stdout.close()
    run.returncode = process.returncode
    if run.running:
        if not run.ended:
            run.ended = 'crashed' if run.returncode else 'ended its program'
        why = f'{run.ended} (exit {describe(run.returncode)})'
        run.results[run.running] = ('failed', time.monotonic() - case_began, lines + [f'--- {why}'])
    else:
        run.tail = lines
        if run.ended:
            run.tail.append(f'--- {run.ended} outside any case')
    return run


def kill(process):
    """Ends the process and whatever it started in its session."""
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def describe(returncode):
    if returncode is not None and returncode < 0:
        return signal.Signals(-returncode).name
    return str(returncode)


def run_folder(runs):
    """A new folder for this run's output under runs. The folders of earlier runs are removed
    but for the latest few, and but for those of a run still going (its process id is in the
    name), which another run on the same build folder may be writing."""
    os.makedirs(runs, exist_ok=True)
    mine = os.path.join(runs, time.strftime('%Y%m%d-%H%M%S') + f'-{os.getpid()}')
    os.makedirs(mine)
    earlier = sorted((e for e in os.scandir(runs) if e.is_dir(follow_symlinks=False) and e.path != mine),
                     key=lambda e: e.stat(follow_symlinks=False).st_mtime)
    for entry in earlier[:-9]:
        owner = entry.name.rsplit('-', 1)[-1]
        if owner.isdigit() and process_alive(int(owner)):
            continue
        shutil.rmtree(entry.path, ignore_errors=True)
    return mine


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


class Runner:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.queue = []
        self.busy = 0
        self.results = {}      # (program, case) -> (status, seconds)
        self.failures = []     # (title, the file that keeps its output)
        self.total = 0
        self.done = 0
        self.logs = run_folder(os.path.join(args.build, 'Testing', 'runs'))
        self.failed_logs = os.path.join(self.logs, 'failed')
        os.makedirs(self.failed_logs)
        self.serial = 0

    def plan(self, programs):
        for program in programs:
            count = max(1, math.ceil(len(program.cases) / self.args.shard)) if program.cases else 0
            for k in range(count):
                self.queue.append(Shard(program, program.cases[k::count], f'{k + 1}/{count}'))
            self.total += len(program.cases)
        self.queue.sort(key=lambda s: len(s.cases))  # the largest is taken first, from the end

    def report(self, program, case, status, seconds, lines, log_path=None):
        with self.lock:
            self.done += 1
            self.results[(program.name, case)] = (status, seconds)
            width = len(str(self.total))
            print(f'[{self.done:>{width}}/{self.total}] {status:<7} {seconds:7.2f} s  {program.name}  {case}',
                  flush=True)
            if status == 'failed':
                whole = [f'--- the whole output of its process: {log_path}'] if log_path else []
                self.fail(f'{program.name}  {case}', lines + whole)

    def fail(self, title, lines):
        """Notes a failure, prints its output in full and keeps it in a file of its own. Call
        with the lock held."""
        name = re.sub(r'[^A-Za-z0-9_.+-]+', '_', title.split(' (')[0].strip())[:150]
        path = os.path.join(self.failed_logs, f'{name}.log')
        for n in range(2, 1000):
            if not os.path.exists(path):
                break
            path = os.path.join(self.failed_logs, f'{name}.{n}.log')
        with open(path, 'w', encoding='utf-8', errors='replace') as kept:
            kept.write(f'{title}\n' + ''.join(f'{line}\n' for line in lines))
        self.failures.append((title, path))
        print(f'--- failed: {title}; its output is kept in {path}', flush=True)
        print('\n'.join(lines), flush=True)

    def next_log(self, shard):
        with self.lock:
            self.serial += 1
            return os.path.join(self.logs, f'{shard.program.name}.{self.serial}.log')

    def work(self):
        while True:
            with self.lock:
                if not self.queue:
                    return
                shard = self.queue.pop()
            self.run_shard(shard)

    def run_shard(self, shard):
        program = shard.program
        log_path = self.next_log(shard)
        run = run_process(shard, log_path)
        for case in shard.cases:
            if case in run.results:
                status, seconds, lines = run.results[case]
                self.report(program, case, status, seconds, lines, log_path)
        missing = [c for c in shard.cases if c not in run.results]
        if missing and run.ended:
            # The cases after the one that ended the process run on in a new one.
            self.run_shard(Shard(program, missing, shard.label + '+'))
            return
        if missing:
            for case in missing:
                self.report(program, case, 'failed', 0.0,
                            [f'--- not run: its program ended with exit {describe(run.returncode)}; see {log_path}']
                            + run.tail)
            return
        failed_inside = any(run.results[c][0] == 'failed' for c in shard.cases)
        reported = any(SANITIZER_REPORT.match(x) for x in run.tail)
        if reported or (run.returncode != 0 and not failed_inside):
            self.isolate(shard, run, log_path)

    def isolate(self, shard, run, log_path):
        """The process failed after its last case: each case runs alone, to name the one."""
        program = shard.program
        why = f'{program.name} (shard {shard.label}) failed after its last case (exit {describe(run.returncode)}); see {log_path}'
        print(f'--- {why}; its cases run again one at a time', flush=True)
        named = []
        for case in shard.cases:
            if run.results[case][0] == 'failed':
                continue
            alone_log = self.next_log(shard)
            alone = run_process(Shard(program, [case], shard.label), alone_log)
            status, seconds, lines = alone.results.get(case, ('failed', 0.0, []))
            bad = alone.returncode != 0 or any(SANITIZER_REPORT.match(x) for x in alone.tail)
            if status == 'failed' or bad:
                named.append(case)
                with self.lock:
                    self.results[(program.name, case)] = ('failed', seconds)
                    self.fail(f'{program.name}  {case} (run alone, exit {describe(alone.returncode)})',
                              lines + alone.tail + [f'--- the whole output of its process: {alone_log}'])
        if not named:
            with self.lock:
                self.fail(why + ', though each of its cases passes alone', run.tail)

    def summary(self, programs):
        counts = {'passed': 0, 'failed': 0, 'skipped': 0}
        for status, _ in self.results.values():
            counts[status] += 1
        disabled = [(p.name, c) for p in programs for c in p.disabled]
        skipped = [k for k, (s, _) in self.results.items() if s == 'skipped']
        for name, case in skipped:
            print(f'skipped: {name}  {case}')
        for name, case in disabled:
            print(f'disabled: {name}  {case}')
        extra = len(self.failures) - counts['failed']
        if self.failures:
            print('\nThe following failed (the output of each is kept in the file named below it):')
            for title, path in self.failures:
                print(f'  {title}\n      {path}')
            if self.args.failures:
                with open(self.args.failures, 'a') as failures_file:
                    for title, path in self.failures:
                        failures_file.write(f'{self.args.label + ": " if self.args.label else ""}{title}\t{path}\n')
        failed = counts['failed'] + max(0, extra)
        word = f'{self.args.label}: ' if self.args.label else ''
        tail = f', {counts["skipped"] + len(disabled)} skipped' if counts['skipped'] or disabled else ''
        print(f'{word}{counts["passed"]} passed, {failed} failed{tail}', flush=True)
        if self.args.counts:
            with open(self.args.counts, 'a') as counts_file:
                counts_file.write(f'{counts["passed"]} {failed} {counts["skipped"] + len(disabled)}\n')
        return failed == 0 and len(self.results) == self.total


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build')
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count())
    parser.add_argument('-R', '--regex', help='only the programs whose name this finds')
    parser.add_argument('--shard', type=int, default=60, help='the most cases one process runs')
    parser.add_argument('--label', help='a word before the closing line')
    parser.add_argument('--list', action='store_true', help='only lists the cases, a line each: program case')
    parser.add_argument('--counts', help='a file to which the counts are added as a line: passed failed skipped')
    parser.add_argument('--failures', help='a file to which each failure is added as a line: its title, a tab, '
                                           'the file that keeps its output')
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    try:
        programs = load_programs(args.build, args.regex)
    except (RuntimeError, subprocess.CalledProcessError) as error:
        print(f'run_tests.py: {error}', file=sys.stderr)
        return 1
    if not programs:
        print('run_tests.py: no test programs', file=sys.stderr)
        return 1
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for program, error in zip(programs, pool.map(listing_error, programs)):
            if error:
                print(error, file=sys.stderr)
                return 1
    if args.list:
        for program in programs:
            for case in program.cases:
                print(f'{program.name} {case}')
            for case in program.disabled:
                print(f'{program.name} {case} (disabled)')
        return 0
    runner = Runner(args)
    runner.plan(programs)
    print(f'{runner.total} test cases of {len(programs)} programs in {len(runner.queue)} processes, '
          f'{args.jobs} at a time', flush=True)
    workers = [threading.Thread(target=runner.work) for _ in range(args.jobs)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    ok = runner.summary(programs)
    print(f'({time.monotonic() - started:.0f} s)')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
