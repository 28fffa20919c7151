// Known variants of a contig stretch read from a VCF file with htslib.
#include "core/sequence/vcf_reader.h"

#include <htslib/hts.h>
#include <htslib/kstring.h>
#include <htslib/tbx.h>
#include <htslib/vcf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Collects the variants that overlap one stretch of a contig, along with the chromosome names
// found in the file. readVcfStretch opens the file and picks one of two routes: query jumps to the
// region through an index, and scan reads record by record when there is none to use. Both decode
// with variantOf and filter with touches, so the same rules hold on either route. OpenVcf carries
// the handle, the header and one reused record between them, and its open must succeed before
// these are used.
struct FileCloser {
    void operator()(htsFile* file) const { hts_close(file); }
};
struct HeaderFree {
    void operator()(bcf_hdr_t* header) const { bcf_hdr_destroy(header); }
};
struct RecordFree {
    void operator()(bcf1_t* record) const { bcf_destroy(record); }
};
struct IndexFree {
    void operator()(tbx_t* index) const { tbx_destroy(index); }
};
struct IteratorFree {
    void operator()(hts_itr_t* iterator) const { hts_itr_destroy(iterator); }
};
struct TextFree {
    void operator()(kstring_t* text) const { ks_free(text); }
};

// A file open for reading, with its header and one record to read into.
class OpenVcf {
public:
    explicit OpenVcf(const std::string& path) : path(path) {}

    [[nodiscard]] bool open(std::string& error) {
        // The messages below name the file and what failed; htslib's own would repeat them without context.
        hts_set_log_level(HTS_LOG_OFF);
        file.reset(hts_open(path.c_str(), "r"));
        if (!file)
            return fail("cannot be opened", error);
        if (hts_get_format(file.get())->category != variant_data)
            return fail("is not a VCF file", error);
        header.reset(bcf_hdr_read(file.get()));
        if (!header)
            return fail("has no VCF header that can be read", error);
        record.reset(bcf_init());
        return true;
    }

    // Plain gzip reports another compression and is read whole: an index needs bgzip's separately
    // compressed blocks to jump to.
    bool bgzipped() const { return hts_get_format(file.get())->compression == bgzf; }

    // The result is false every time, so a caller can set the error and leave in one return
    // statement.
    [[nodiscard]] bool fail(const std::string& what, std::string& error) const {
        error = "known variants file " + path + " " + what;
        return false;
    }

    std::string path;
    // Destroyed in reverse order of declaration: the record, then the header, then the file.
    std::unique_ptr<htsFile, FileCloser> file;
    std::unique_ptr<bcf_hdr_t, HeaderFree> header;
    std::unique_ptr<bcf1_t, RecordFree> record;
};

// A float of the file as the decimal it was written as (0.08, not 0.07999999821186066).
double asWritten(float value) {
    char text[32];
    // Seven significant digits round away the float's binary error: 0.3f, stored as about
    // 0.300000012, prints as 0.3, and strtod gives the double nearest to that.
    std::snprintf(text, sizeof text, "%.7g", value);
    return std::strtod(text, nullptr);
}

std::string frequencyText(double frequency) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", frequency);
    return text;
}

std::string where(const KnownVariant& variant) {
    return variant.chromosome + ":" + std::to_string(variant.position);
}

// The facts of the record just read. False when its AF is present but no number.
bool variantOf(OpenVcf& vcf, KnownVariant& variant, std::string& error) {
    bcf1_t* record = vcf.record.get();
    // Unpacking up to INFO also unpacks the fields before it, so the ID and the alleles can be
    // read below.
    if (bcf_unpack(record, BCF_UN_INFO) < 0)
        return vcf.fail("holds a record that cannot be read near position " + std::to_string(record->pos + 1),
                        error);
    const char* name = bcf_seqname(vcf.header.get(), record);
    variant.chromosome = name ? name : "";
    // htslib counts positions from 0 and the variant from 1, so a pos of 99 becomes 100.
    variant.position = record->pos + 1;
    variant.referenceLength = std::max<long long>(1, record->rlen);
    variant.id = record->d.id ? record->d.id : ".";
    // htslib reads a POS that is no number as 0.
    if (record->pos < 0)
        return vcf.fail("holds a record of " + variant.chromosome + " whose position cannot be read", error);
    if (record->n_allele < 1)
        return vcf.fail("gives variant " + where(variant) + " no reference allele", error);
    variant.reference = record->d.allele[0];
    // scan and query pass the same variant for record after record, so the alternatives and the
    // frequency must be emptied before they are filled.
    variant.alternatives.clear();
    // Allele 0 is the reference; alternatives G and T become "G,T", and a record without any
    // leaves the text empty.
    for (unsigned i = 1; i < record->n_allele; ++i)
        variant.alternatives += (i > 1 ? "," : "") + std::string(record->d.allele[i]);
    variant.alleleFrequency.reset();
    float* values = nullptr;
    int size = 0;
    const int count = bcf_get_info_float(vcf.header.get(), record, "AF", &values, &size);
    // Taken over only after the call, which allocates the array and sets the pointer; from here
    // each return frees it.
    std::unique_ptr<float, decltype(&std::free)> owned(values, &std::free);
    // -1: the header defines no AF, -3: this record has none; both mean the variant has no AF.
    if (count == -1 || count == -3)
        return true;
    if (count < 0)
        return vcf.fail("gives variant " + where(variant) + " an AF that is no number (the header must " +
                            "declare AF as Type=Float)",
                        error);
    for (int i = 0; i < count; ++i) {
        // A "." reads as missing, so an AF of nothing but "." leaves the frequency unset, not 0.
        if (bcf_float_is_missing(values[i]) || bcf_float_is_vector_end(values[i]))
            continue;
        const double frequency = asWritten(values[i]);
        // A frequency outside 0 to 1 (or "nan") is a broken line, not a rare or a common variant.
        if (!(frequency >= 0.0 && frequency <= 1.0))
            return vcf.fail("gives variant " + where(variant) + " an AF of " + frequencyText(frequency) +
                                ", which is no frequency (it must lie from 0 to 1)",
                            error);
        // The largest value stands for the whole record: an AF of 0.01,0.2 gives 0.2.
        variant.alleleFrequency = std::max(variant.alleleFrequency.value_or(0.0), frequency);
    }
    return true;
}

// Both ranges include their ends. For a stretch from 100 to 200, a variant at 98 whose last
// position is 101 touches it, and one that ends at 99 does not.
bool touches(const KnownVariant& variant, long long first, long long last) {
    return variant.position <= last && variant.lastPosition() >= first;
}

void addName(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// Reads the whole file, keeping the variants of the contig's name or its twin.
bool scan(OpenVcf& vcf, const std::string& contigName, long long first, long long last, VcfStretch& stretch,
          std::string& error) {
    int count = 0;
    const char** names = bcf_hdr_seqnames(vcf.header.get(), &count);
    for (int i = 0; i < count; ++i)
        addName(stretch.chromosomes, names[i]);
    // Only the array is freed: the names in it belong to the header.
    std::free(names);
    // Variants wait here because the chromosome's name is settled only after the last record, as a
    // record can bring a name the header does not list.
    std::vector<KnownVariant> candidates;
    const std::vector<std::string> wanted = {contigName, chromosomeTwin(contigName)};
    int status = 0;
    KnownVariant variant;
    while ((status = bcf_read(vcf.file.get(), vcf.header.get(), vcf.record.get())) == 0) {
        const char* name = bcf_seqname(vcf.header.get(), vcf.record.get());
        addName(stretch.chromosomes, name ? name : "");
        // Other chromosomes are skipped before variantOf, so a bad AF there does not fail the
        // call.
        if (!name || std::find(wanted.begin(), wanted.end(), name) == wanted.end())
            continue;
        if (!variantOf(vcf, variant, error))
            return false;
        if (touches(variant, first, last))
            candidates.push_back(variant);
    }
    // bcf_read gives -1 at the end of the file and a lower value on an error.
    if (status < -1)
        return vcf.fail("holds a record that cannot be read (after " + std::to_string(candidates.size()) +
                            " variants of the stretch)",
                        error);
    // Candidates may carry the contig's name or its twin; only those under the one name chosen
    // here are kept, so the two never mix.
    stretch.chromosome = vcfChromosomeFor(contigName, stretch.chromosomes).value_or("");
    for (const KnownVariant& kept : candidates)
        if (kept.chromosome == stretch.chromosome)
            stretch.variants.push_back(kept);
    return true;
}

// Reads the stretch through the file's index.
bool query(OpenVcf& vcf, tbx_t* index, const std::string& contigName, long long first, long long last,
           VcfStretch& stretch, std::string& error) {
    int count = 0;
    const char** names = tbx_seqnames(index, &count);
    for (int i = 0; i < count; ++i)
        addName(stretch.chromosomes, names[i]);
    std::free(names);
    stretch.chromosome = vcfChromosomeFor(contigName, stretch.chromosomes).value_or("");
    // A missing chromosome is no failure: the variants stay empty and the names gathered above
    // remain for the caller.
    if (stretch.chromosome.empty())
        return true;
    // Such a region counts from 1 and includes both ends, so first and last go in unchanged, as in
    // "chr20:100-200".
    const std::string region = stretch.chromosome + ":" + std::to_string(first) + "-" + std::to_string(last);
    std::unique_ptr<hts_itr_t, IteratorFree> iterator(tbx_itr_querys(index, region.c_str()));
    if (!iterator)
        return vcf.fail("cannot be queried for region " + region + " through its index", error);
    kstring_t line = KS_INITIALIZE;
    // The struct itself lives on the stack; the deleter frees just the buffer that tbx_itr_next
    // grows for the lines.
    std::unique_ptr<kstring_t, TextFree> owned(&line);
    int status = 0;
    KnownVariant variant;
    while ((status = tbx_itr_next(vcf.file.get(), index, iterator.get(), &line)) >= 0) {
        // The iterator yields raw text, which must be parsed into the shared record before
        // variantOf can read it.
        if (vcf_parse(&line, vcf.header.get(), vcf.record.get()) < 0)
            return vcf.fail("holds a line in region " + region +
                                " that cannot be read: " + std::string(line.s ? line.s : "").substr(0, 80),
                            error);
        if (!variantOf(vcf, variant, error))
            return false;
        // Tested again here, so the result follows scan's overlap rule whatever the index counts
        // as overlapping.
        if (touches(variant, first, last))
            stretch.variants.push_back(variant);
    }
    if (status < -1)
        return vcf.fail("cannot be read in region " + region + " through its index", error);
    return true;
}

} // namespace

bool readVcfStretch(const std::string& path, const std::string& contigName, long long first, long long last,
                    VcfStretch& stretch, std::string& error) {
    // Emptied first, so nothing from an earlier call mixes in; after a failure it may be partly
    // filled.
    stretch = VcfStretch();
    OpenVcf vcf(path);
    if (!vcf.open(error))
        return false;
    if (!vcf.bgzipped())
        return scan(vcf, contigName, first, last, stretch, error);
    std::unique_ptr<tbx_t, IndexFree> index(tbx_index_load3(path.c_str(), nullptr, HTS_IDX_SILENT_FAIL));
    // A folder that cannot hold the index leaves the file to be read whole.
    if (!index && tbx_index_build3(path.c_str(), nullptr, 0, 0, &tbx_conf_vcf) == 0) {
        stretch.indexWritten = true;
        // Building only writes the index to disk, so it still has to be loaded.
        index.reset(tbx_index_load3(path.c_str(), nullptr, HTS_IDX_SILENT_FAIL));
    }
    // Building and loading the index use handles of their own, so vcf still stands just after the
    // header, where scan must start.
    if (!index)
        return scan(vcf, contigName, first, last, stretch, error);
    return query(vcf, index.get(), contigName, first, last, stretch, error);
}
