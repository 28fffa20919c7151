// The SNPs of a batch as its input lists them (a TSV of id, contig, position, margin, reference base and
// alleles, or a VCF), read from text the caller opened; lines that cannot be designed are kept apart with the
// reason.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/sequence/genotyping_assay.h"

// One SNP to design, as a line of the input gives it.
struct SnpEntry {
    long line = 0;              // 1-based line number in the input
    std::string id;             // as given (TSV column 1, VCF ID; a VCF ID of "." becomes CHROM:POS)
    std::string stem;           // file-name-safe form of id, unique in the list: [A-Za-z0-9._-] kept, every
                                // other byte '_', never empty, never starting with '.', at most 100 bytes
    std::string contig;         // TSV column 2 (a FASTA file path, or a record name of the genome); VCF CHROM
    long position = 0;          // 1-based
    std::optional<long> margin; // TSV optional column 4
    // The genome's bases at position as the line says they are (VCF REF, TSV optional "ref" column), to
    // be checked against the genome; empty when the line says nothing.
    std::string ref;
    // The SNP's two alleles, the genome's first ("C/T"), for an assay type other than PAIR: VCF REF/ALT, the
    // TSV's optional "alleles" column; empty when the line gives none (the contig's ambiguity code may).
    std::string alleles;
};

// A line that cannot be designed, with why.
struct BadSnpLine {
    long line = 0;
    std::string id;     // what column 1 / ID said, may be empty
    std::string reason; // one line, naming the value at fault, e.g. "position 'forty' is not a whole number"
};

enum class SnpInputFormat { Tsv, Vcf };

struct SnpList {
    std::vector<SnpEntry> snps;  // in input order
    std::vector<BadSnpLine> bad; // in input order
    SnpInputFormat format = SnpInputFormat::Tsv;
};

// The longest stem a SNP's result files are named with.
constexpr std::size_t SNP_STEM_MAX_BYTES = 100;

// The format a file name and its first data line suggest: a ".vcf" ending (any case), or a first line
// beginning "##fileformat=VCF", means VCF; anything else is TSV.
SnpInputFormat snpInputFormatOf(const std::string& fileName, const std::string& firstLine);

// The file-name-safe form of an id before uniqueness is checked: bytes outside [A-Za-z0-9._-] become '_',
// a leading '.' gets a '_' in front, and the result is cut to SNP_STEM_MAX_BYTES.
std::string snpStemOf(const std::string& id);

// A TSV's optional columns are margin then ref; a header (first field "id") naming "ref" first of them puts
// it before the margin, and one naming "alleles" fourth, fifth or sixth adds that column there. The
// alleles are read for an assay type other than PAIR only: then a VCF line with several ALT alleles or an
// indel, or an alleles value that is not two bases, is a bad line. Parses the whole text. Never throws:
// every line that cannot be designed becomes a BadSnpLine, and a later line whose id or stem repeats an
// earlier SNP's is one too.
SnpList parseSnpList(std::istream& in, SnpInputFormat format, AssayType assay = AssayType::pair);
