#!/usr/bin/python3
# Digests sequences with Biopython's Bio.Restriction, a digest Quorlen did not write, so the tests can hold
# Quorlen's fragments against it.
# Usage: bio_restriction_digest.py SEQUENCES ENZYME...   (SEQUENCES: a file of one sequence a line)
# Prints one line an enzyme, separated by tabs: its name, its site as Bio.Restriction has it ("unknown" when
# Bio.Restriction has no enzyme of that name), then for each sequence its linear digest's fragment sizes,
# separated by commas.
import sys

from Bio import Restriction
from Bio.Seq import Seq

with open(sys.argv[1]) as lines:
    sequences = [Seq(line.strip()) for line in lines if line.strip()]
for name in sys.argv[2:]:
    if name not in Restriction.AllEnzymes.as_string():
        print(name + "\tunknown")
        continue
    enzyme = Restriction.AllEnzymes.get(name)
    digests = [",".join(str(len(piece)) for piece in enzyme.catalyse(sequence, linear=True)) for sequence in sequences]
    print("\t".join([name, enzyme.site] + digests))
