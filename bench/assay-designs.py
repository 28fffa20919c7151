#!/usr/bin/env python3
# Reads the designs of bench/genotyping-assays.sh: the JSON export (CORE_EXPORT JSON) of each site's run of
# each assay type, DIR/SITE.TYPE.json, and prints what the benchmark's summary needs, one fact a line:
#   experiment GENOME ID PRIMER PRIMER MIN MAX  an ipcress experiment (binding parts only, tails left out),
#       GENOME "ref" (chromosome 20 as it is) or "alt" (allele 2 at the sites); ID is TYPE_SITE_FROM_TO,
#       FROM and TO the designed product's first and last contig positions
#   design TYPE SITE ASSAY SPECIFIC PROBES ENZYME  ASSAY 1 when the run has an assay (PAIR: a pair), then
#       for the best one: SPECIFIC as Quorlen judged it, PROBES 1 when both TaqMan probes carry their allele
#       at the SNP with at least 3 bases of the probe either side, ENZYME 1 when a CAPS enzyme's fragments
#       differ between the alleles ("-" where it does not apply)
# A run that failed has no document and gets no line. A document without a field these read stops the
# benchmark with the file's name: a figure of a misread document would be no figure.
# Usage: assay-designs.py SITES DIR   (SITES: "position base allele2" a line)
import json
import sys

PROBE_MARGIN = 3
COMPLEMENT = {"A": "T", "C": "G", "G": "C", "T": "A"}


def experiment(genome, kind, site, first, second, limit):
    low = min(first["start"], second["start"])
    high = max(first["end"], second["end"])
    return f"experiment {genome} {kind}_{site}_{low}_{high} {first['sequence']} {second['sequence']} 1 {limit}"


def base_at(oligo, site):
    """The oligo's base at the contig position site, read on the plus strand."""
    sequence = oligo["sequence"].upper()
    if oligo["strand"] == "+":
        return sequence[site - oligo["start"]]
    return COMPLEMENT.get(sequence[oligo["end"] - site], "N")


def probe_over_snp(oligo, site, allele):
    if oligo.get("allele") != allele:
        return False
    if site - oligo["start"] < PROBE_MARGIN or oligo["end"] - site < PROBE_MARGIN:
        return False
    return base_at(oligo, site) == allele


def alleles_of(assay):
    alleles = assay["alleles"]
    return list(alleles.split("/")) if isinstance(alleles, str) else list(alleles)


def read(kind, site, base, alt, document):
    limit = document["settings"]["max_product_size"]
    if kind == "PAIR":
        pairs = document["pairs"]
        if not pairs:
            return ["design PAIR %d 0 - - -" % site]
        best = pairs[0]
        return [experiment("ref", "PAIR", site, best["left"], best["right"], limit), "design PAIR %d 1 - - -" % site]
    assays = document.get("assays", [])
    if not assays:
        return ["design %s %d 0 - - -" % (kind, site)]
    best = assays[0]
    if best["type"] != kind or alleles_of(best) != [base, alt]:
        raise ValueError(f"the best assay is {best['type']} {best['alleles']}, not {kind} {base}/{alt}")
    oligos = {oligo["role"]: oligo for oligo in best["oligos"]}
    specific = "1" if best["specific"] else "0"
    lines = []
    probes = enzyme = "-"
    if kind == "KASP":
        lines.append(experiment("ref", "KASP1", site, oligos["allele_1"], oligos["common"], limit))
        lines.append(experiment("alt", "KASP2", site, oligos["allele_2"], oligos["common"], limit))
    elif kind == "TAQMAN":
        lines.append(experiment("ref", "TAQMAN", site, oligos["left"], oligos["right"], limit))
        both = probe_over_snp(oligos["probe_1"], site, base) and probe_over_snp(oligos["probe_2"], site, alt)
        probes = "1" if both else "0"
    else:
        fragments = best["enzyme"]["fragments"]
        enzyme = "1" if sorted(fragments[base]) != sorted(fragments[alt]) else "0"
    lines.append(f"design {kind} {site} 1 {specific} {probes} {enzyme}")
    return lines


def main():
    sites_file, folder = sys.argv[1], sys.argv[2]
    with open(sites_file) as sites:
        rows = [line.split() for line in sites if line.strip()]
    out = []
    for position, base, alt in rows:
        site = int(position)
        for kind in ("PAIR", "KASP", "TAQMAN", "CAPS"):
            path = f"{folder}/{site}.{kind}.json"
            try:
                with open(path) as handle:
                    out.extend(read(kind, site, base, alt, json.load(handle)))
            except FileNotFoundError:
                continue
            except (KeyError, IndexError, TypeError, ValueError) as error:
                sys.exit(f"{path}: cannot read the design ({type(error).__name__}: {error})")
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
