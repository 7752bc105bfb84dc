#!/usr/bin/python3
"""Finds the sources that a unity build must compile on their own.

A unity build compiles several sources of one target as one translation unit. Two sources
that each define a file-local name of one spelling (a static, a helper or type in an
anonymous namespace) then clash, or worse, a call in one quietly picks the other's overload;
a using-directive at file scope carries its namespace's names into the sources after it; a
macro left defined reaches them too. This reads every source's top-level declarations
through libclang (function bodies skipped), and prints the fewest sources whose going alone
leaves no such pair in any target.

    unity_alone.py <build folder with compile_commands.json> <source folder> [jobs]
"""
import collections
import json
import os
import re
import shlex
import sys
from multiprocessing import Pool

import clang.cindex as ci

ci.Config.set_library_file('/usr/lib/x86_64-linux-gnu/libclang-14.so.1')
K = ci.CursorKind
TYPE_KINDS = {K.CLASS_DECL, K.STRUCT_DECL, K.ENUM_DECL, K.UNION_DECL, K.TYPEDEF_DECL,
              K.TYPE_ALIAS_DECL, K.CLASS_TEMPLATE, K.TYPE_ALIAS_TEMPLATE_DECL}
FUNC_KINDS = {K.FUNCTION_DECL, K.FUNCTION_TEMPLATE}
MEMBER_KINDS = {K.CXX_METHOD, K.CONSTRUCTOR, K.DESTRUCTOR, K.CONVERSION_FUNCTION}
CLASS_KINDS = {K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE}


def target_of(entry):
    out = re.search(r' -o (\S+)', entry['command']).group(1)
    name = re.search(r'CMakeFiles/([^/]+)\.dir/', out)
    return os.path.dirname(out).split('/CMakeFiles')[0] + ':' + (name.group(1) if name else '?')


def args_of(entry):
    words = shlex.split(entry['command'])
    words = words[words.index('/usr/bin/c++') + 1:] if '/usr/bin/c++' in words else words[1:]
    out, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ('-o', '-MF', '-MT', '-c'):
            skip = True
        elif not word.startswith(('-W', '-f', '-O', '-g')) and word != '-MD' and word != entry['file']:
            out.append(word)
    return out + ['-Wno-everything']


def namespace_members(tu, usr):
    names = set()

    def walk(cursor):
        for child in cursor.get_children():
            if child.kind != K.NAMESPACE:
                continue
            if child.get_usr() == usr:
                for member in child.get_children():
                    if member.spelling:
                        names.add(member.spelling)
                    if member.kind == K.ENUM_DECL and not member.is_scoped_enum():
                        names.update(e.spelling for e in member.get_children())
            else:
                walk(child)
    walk(tu.cursor)
    return sorted(names)


def scan(entry):
    path = entry['file']
    if not path.endswith('.cpp') or '/build/' in path:
        return None
    tu = ci.Index.create().parse(path, args=args_of(entry),
                                 options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES |
                                 ci.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD)
    names, usings = [], []

    def add_enumerators(cursor, ns):
        names.extend('::'.join(ns + [e.spelling]) for e in cursor.get_children())

    def walk(cursor, ns, anonymous):
        for c in cursor.get_children():
            if not c.location.file or c.location.file.name != path:
                continue
            k = c.kind
            if k == K.NAMESPACE:
                walk(c, ns if c.spelling == '' else ns + [c.spelling], anonymous or c.spelling == '')
                continue
            if k == K.USING_DIRECTIVE:
                for ref in c.get_children():
                    if ref.kind == K.NAMESPACE_REF and ref.referenced is not None:
                        usr = ref.referenced.get_usr()
                        usings.append((usr, namespace_members(tu, usr)))
                continue
            if k in MEMBER_KINDS or c.spelling.startswith('gtest_'):
                continue
            parent = c.semantic_parent
            if k == K.VAR_DECL and parent is not None and parent.kind in CLASS_KINDS:
                continue
            if k == K.ENUM_DECL and not c.is_scoped_enum():
                add_enumerators(c, ns)
            if not c.spelling:
                continue
            local = anonymous or (k in TYPE_KINDS and c.is_definition())
            if (k in FUNC_KINDS or k == K.VAR_DECL) and c.linkage == ci.LinkageKind.INTERNAL:
                local = True
            if local:
                names.append('::'.join(ns + [c.spelling]))
    walk(tu.cursor, [], False)
    return target_of(entry), path, names, usings, macros_of(tu, path), project_names(tu, path)


def macros_of(tu, path):
    macros = []
    for c in tu.cursor.get_children():
        if c.kind == K.MACRO_DEFINITION and c.location.file and c.location.file.name == path:
            macros.append(c.spelling)
    return macros


def project_names(tu, path):
    # The names the project's own headers declare at namespace scope for this source: batched
    # after a source that does not see them, one of them can meet that source's own helper.
    root = ROOT + '/'
    names = set()

    def walk(cursor, ns):
        for c in cursor.get_children():
            f = c.location.file
            if not f or f.name == path or not f.name.startswith(root):
                continue
            if c.kind == K.NAMESPACE:
                if c.spelling:
                    walk(c, ns + [c.spelling])
            elif c.spelling and c.kind not in MEMBER_KINDS and c.kind != K.MACRO_DEFINITION:
                names.add('::'.join(ns + [c.spelling]))
    walk(tu.cursor, [])
    return sorted(names)


def alone(results):
    by_target = collections.defaultdict(lambda: collections.defaultdict(set))
    exposed = collections.defaultdict(lambda: collections.defaultdict(set))
    chosen = set()
    seen = collections.defaultdict(dict)
    for target, path, names, usings, macros, declared in results:
        seen[target][path] = (set(names), set(declared))
        for name in names:
            by_target[target][name].add(path)
        for usr, members in usings:
            for name in members:
                exposed[target][name].add((path, usr))
        text = open(path, errors='replace').read()
        if any(not re.search(r'#\s*undef\s+' + re.escape(m) + r'\b', text) for m in macros):
            chosen.add(path)
    for target, names in exposed.items():
        for name, pairs in names.items():
            files = {p for p, _ in pairs}
            own = by_target[target].get(name, set())
            if own - files or len({u for _, u in pairs}) > 1:
                by_target[target][name] = own | files
    for target, files in seen.items():
        for path, (own, _) in files.items():
            for other, (_, declared) in files.items():
                if other != path:
                    for name in own & declared:
                        if name not in files[path][1]:
                            by_target[target][name] |= {path, other}
    for names in by_target.values():
        clashes = [paths for paths in names.values() if len(paths) > 1]
        while True:
            live = [c - chosen for c in clashes]
            live = [c for c in live if len(c) > 1]
            if not live:
                break
            count = collections.Counter(f for c in live for f in c)
            chosen.add(count.most_common(1)[0][0])
    return chosen


ROOT = ''


def main():
    global ROOT
    build, source = sys.argv[1], os.path.realpath(sys.argv[2])
    ROOT = source
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count()
    entries = [e for e in json.load(open(os.path.join(build, 'compile_commands.json')))
               if os.path.realpath(e['file']).startswith(source + '/')]
    with Pool(jobs) as pool:
        results = [r for r in pool.map(scan, entries, chunksize=4) if r]
    for path in sorted(alone(results)):
        print(os.path.relpath(path, source))
    print(f'{len(results)} sources read', file=sys.stderr)


if __name__ == '__main__':
    main()
