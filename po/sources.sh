#!/bin/sh
# The source files whose marked texts make the template, relative to the
# tree's top, one a line in a fixed order.
cd "$1" && find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort
