#!/usr/bin/python3
"""Proves that every source of a unity build also compiles on its own.

A unity build (the ci and tsan presets) compiles a few sources of a target as one translation
unit, so a source that forgets a header still compiles there when a neighbour earlier in its
batch included it; the dev preset, which `scripts/run` builds, compiles it alone and fails.
This takes a configured and built build folder (compile_commands.json, the batch files, the
generated headers and the precompiled header images must be there) and parses alone every
source of ours that the build compiled behind a neighbour, with its target's own command line:
its include paths, definitions, warnings as errors and precompiled header image. The image holds
only the Qt, standard and test-framework headers that the target's sources start from in the ci
build (cmake/Tillbridge.cmake), never one of ours; parsing without it costs five times as much.
Parsing only (-fsyntax-only) is all it takes to find a missing declaration. A batch's first
source and the sources compiled outside batches were already compiled alone by the build.

    compile_alone.py <build folder> [-j jobs]

Prints each source that does not compile alone with the compiler's words, and a closing count;
exits 1 when any failed.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

BATCH_FILE = re.compile(r'/Unity/unity_\d+_cxx\.cxx$')
BATCHED_SOURCE = re.compile(r'^#include\s+"([^"]+)"', re.M)
# Words of a compile command that name its output or make code, which a parse does not need.
DROPPED_WITH_VALUE = {'-o', '-MF', '-MT', '-MQ'}
DROPPED = {'-c', '-MD', '-MMD'}


def compiler_index(words):
    """The compiler's place in a command that may start with launchers (env, ccache)."""
    for i, word in enumerate(words):
        if re.search(r'(^|/)(clang\+\+|g\+\+|c\+\+)(-\d+)?$', word):
            return i
    raise ValueError('no C++ compiler in: ' + ' '.join(words[:4]))


def parse_command(words, source):
    """The batch's command turned into a parse of one of its sources."""
    words = words[compiler_index(words):]
    out = [words[0]]
    i = 1
    while i < len(words):
        word = words[i]
        if word in DROPPED_WITH_VALUE:
            i += 2
            continue
        if word in DROPPED or word.startswith('-g') or BATCH_FILE.search(word):
            i += 1
            continue
        out.append(word)
        i += 1
    return out + ['-fsyntax-only', source]


def own_sources(build):
    """(source, parse command, folder) of every source of ours that the build compiled inside a
    batch behind another source."""
    build = os.path.realpath(build)
    with open(os.path.join(build, 'compile_commands.json')) as f:
        entries = json.load(f)
    jobs = []
    for entry in entries:
        if not BATCH_FILE.search(entry['file']):
            continue
        words = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        with open(entry['file']) as f:
            sources = BATCHED_SOURCE.findall(f.read())
        for source in sources[1:]:
            if source.endswith(('.cpp', '.cc', '.cxx')):
                jobs.append((source, parse_command(words, source), entry['directory']))
    return jobs


def parse(job):
    source, command, folder = job
    run = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    return source, run.returncode, run.stdout + run.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build')
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count())
    args = parser.parse_args()
    began = time.monotonic()
    jobs = own_sources(args.build)
    if not jobs:
        print(f'compile_alone: {args.build} compiles no sources (configure and build it first)', file=sys.stderr)
        return 1
    failed = []
    seen = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for source, code, output in pool.map(parse, jobs):
            if code != 0:
                failed.append(source)
                print(f'does not compile on its own: {source}')
                lines = output.splitlines()
                print('\n'.join('    ' + line for line in lines[:40]))
                if len(lines) > 40:
                    print(f'    ... ({len(lines) - 40} more lines)')
            seen.add(source)
    seconds = time.monotonic() - began
    print(f'compile_alone: {len(seen) - len(failed)} of {len(seen)} sources built behind a neighbour compile on their own'
          f' ({seconds:.0f} s)')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
