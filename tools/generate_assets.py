#!/usr/bin/env python3
"""Writes the generated asset files from their generators in tools/gen/.

    tools/generate_assets.py            regenerate every file
    tools/generate_assets.py NAME...    only these generators (module names in tools/gen/)
    tools/generate_assets.py --check    write nothing; exit 1 naming each file that is out of date
"""

from __future__ import annotations

import argparse
import importlib
import os
import pkgutil
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)

from scenegen import output  # noqa: E402


def generators():
    import gen
    return sorted(m.name for m in pkgutil.iter_modules(gen.__path__) if not m.name.startswith("_"))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("names", nargs="*", help="generators to run (default: all)")
    parser.add_argument("--check", action="store_true", help="only report files that are out of date")
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(TOOLS), "assets"),
                        help="the assets folder (default: the one beside tools/)")
    args = parser.parse_args(argv)

    known = generators()
    unknown = [n for n in args.names if n not in known]
    if unknown:
        parser.error(f"no generator {', '.join(unknown)} (known: {', '.join(known)})")
    stale = []
    for name in args.names or known:
        module = importlib.import_module(f"gen.{name}")
        files = module.outputs() if hasattr(module, "outputs") else {module.OUTPUT: module.build()}
        for path, value in files.items():
            target = os.path.join(args.assets, path)
            if not output.write(target, value, check=args.check):
                stale.append(os.path.relpath(target))
            elif not args.check:
                print(f"wrote {os.path.relpath(target)}")
    for path in stale:
        print(f"{path}: out of date; run tools/generate_assets.py to regenerate it", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
