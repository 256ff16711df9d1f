#!/usr/bin/env python3
"""Rounds floating-point noise (1.0499999999999998, 2.57e-16) in hand-written JSON files in place,
leaving every other character as it is.

    tools/round_floats.py FILE...           rewrite the files
    tools/round_floats.py --check FILE...   exit 1 naming each file with noise
"""

import argparse
import re
import sys

# a JSON number with a long fraction or an exponent; strings are skipped by matching them first
TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|-?\d+\.\d{7,}(?:[eE][-+]?\d+)?|-?\d+(?:\.\d+)?[eE][-+]?\d+')
DIGITS = 5


def denoise(text):
    def fix(m):
        s = m.group(0)
        if s.startswith('"'):
            return s
        r = round(float(s), DIGITS)
        return repr(0.0 if r == 0 else r)
    return TOKEN.sub(fix, text)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("files", nargs="+")
    p.add_argument("--check", action="store_true")
    args = p.parse_args(argv)
    noisy = []
    for path in args.files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        fixed = denoise(text)
        if fixed != text:
            noisy.append(path)
            if not args.check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(fixed)
    for path in noisy:
        print(f"{path}: floating-point noise{'' if args.check else ' rounded'}", file=sys.stderr)
    return 1 if noisy and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
