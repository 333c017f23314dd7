#!/usr/bin/env python3
"""Fails when a file of a layer folder includes a header of a higher layer.

The layers, lowest first: common < library < settings < engine < graph < app < ui, cli (ui and
cli are peers and include neither each other). An include names its folder
("engine/solver.h"); one without a folder is a header beside the file. Angle-bracket includes
are read too: <app/calculator.h> reaches the same header through the same include path. tests/, bench/, fuzz/
and tools/ stand above every layer and are not checked: each links the layers it exercises.
Usage: include_direction.py SOURCE_ROOT, or include_direction.py --self-test to run the check
over small trees with known faults.
"""
import pathlib
import re
import sys
import tempfile

RANK = {"common": 0, "library": 1, "settings": 2, "engine": 3, "graph": 4, "app": 5,
        "ui": 6, "cli": 6}
# Folders above every layer; a layer that includes from them depends on test or tool code.
ABOVE = {"tests", "bench", "fuzz", "tools"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def allowed(layer, target):
    if target == layer:
        return True
    if target in ABOVE:
        return False
    if target not in RANK:
        return True  # a generated or external header, not a layer of ours
    return RANK[target] < RANK[layer]


def violations(root):
    found = []
    for layer in RANK:
        folder = root / layer
        if not folder.is_dir():
            found.append(f"{layer}/: the layer folder is missing")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1) or match.group(2)
                if "/" not in header:
                    continue
                target = header.split("/", 1)[0]
                if target in (".", ".."):
                    resolved = (path.parent / header).resolve()
                    try:
                        target = resolved.relative_to(root.resolve()).parts[0]
                    except ValueError:
                        target = ".."  # outside the source tree
                if not allowed(layer, target):
                    found.append(f"{path.relative_to(root)}:{number}: {layer}/ includes "
                                 f"{header} of a higher layer")
    return found


# (file, its include as written, whether the include breaks the order)
SELF_TEST_ROWS = [
    ("engine/solver.cpp", '"app/calculator.h"', True),
    ("engine/solver.cpp", '"engine/tokenizer.h"', False),
    ("app/calculator.cpp", '"engine/solver.h"', False),
    ("common/messages.cpp", '"library/function_table.h"', True),
    ("ui/main/main_window.cpp", '"cli/options.h"', True),
    ("cli/main.cpp", '"ui/qt_notifier.h"', True),
    ("ui/main/main_window.cpp", '"app/calculator.h"', False),
    ("library/function_table.cpp", '"../graph/graph_run.h"', True),
    ("settings/general_settings.cpp", '"tests/support/temp_dir.h"', True),
    ("graph/graph_run.cpp", '"panel.h"', False),
    ("engine/solver.cpp", "<app/calculator.h>", True),
    ("settings/general_settings.cpp", "<tests/support/temp_dir.h>", True),
    ("app/calculator.cpp", "<engine/solver.h>", False),
    ("ui/main/main_window.cpp", "<QtWidgets/QWidget>", False),
    ("engine/solver.cpp", "<sys/stat.h>", False),
]


def self_test():
    """Runs the check over a small tree per row; the check must flag exactly the bad rows."""
    failures = 0
    for source, include, bad in SELF_TEST_ROWS:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for layer in RANK:
                (root / layer).mkdir()
            file = root / source
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(f"#include <vector>\n#include {include}  // why\n")
            flagged = bool(violations(root))
            if flagged != bad:
                failures += 1
                print(f"{source} including {include}: flagged {flagged}, expected {bad}")
    print(f"{len(SELF_TEST_ROWS) - failures} of {len(SELF_TEST_ROWS)} rows as expected")
    return 1 if failures else 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[1])
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order")
        return 1
    print("every include points to the same or a lower layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
