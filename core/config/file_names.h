// Fixed names of the files and folders a run makes in its temporary folders and beside its database, named
// once.
#pragma once

namespace fileName {

// In the working directory: the settings every program reads.
inline constexpr const char* SETTINGS = "quorlen.conf";
// In the working directory: the hits the scorer plug-in reads.
inline constexpr const char* PLUGIN_HITS = "plugin/temp/hits.in";
// In the working directory: the lock a run holds while it writes the folder's working files and exports,
// holding the program's name and process id.
inline constexpr const char* RUN_LOCK = "quorlen-run.lock";
// In the working directory: the restriction enzymes CAPS chooses from when CORE_ASSAY CAPS ENZYMES names no
// other table (scripts/prepare-workdir.sh copies the shipped one there).
inline constexpr const char* ENZYME_TABLE = "restriction-enzymes.tsv";

// In the Primer3 temporary folder: the window, and Primer3's input and output.
inline constexpr const char* PRIMER3_SEQUENCE = "seq.txt";
inline constexpr const char* PRIMER3_INPUT = "input.txt";
inline constexpr const char* PRIMER3_OUTPUT = "output.txt";
// In the Primer3 temporary folder: the Primer3 settings of a wider design step (the user's with its product
// range and number of pairs), written afresh at each step so the user's own file is never changed.
inline constexpr const char* PRIMER3_STEP_CONSTRAINTS = "step-constraints.txt";
// In the Primer3 temporary folder: the Primer3 settings as edited on the desktop's Primer3 page and not saved
// yet, which the desktop's next run reads in place of the file they came from.
inline constexpr const char* EDITED_PRIMER3_CONSTRAINTS = "edited-constraints.txt";
// In the Primer3 temporary folder: the check of every left/right combination against Primer3's pair rules.
inline constexpr const char* PRIMER3_CHECK_INPUT = "check-input.txt";
inline constexpr const char* PRIMER3_CHECK_OUTPUT = "check-output.txt";
// In the Primer3 temporary folder: a genotyping assay's call (its settings made of the user's, the window
// with the first allele at the SNP, the input and the answer) and Primer3's Tm and GC of its allele forms.
inline constexpr const char* ASSAY_PRIMER3_CONSTRAINTS = "assay-constraints.txt";
inline constexpr const char* ASSAY_PRIMER3_SEQUENCE = "assay-seq.txt";
inline constexpr const char* ASSAY_PRIMER3_INPUT = "assay-input.txt";
inline constexpr const char* ASSAY_PRIMER3_OUTPUT = "assay-output.txt";
inline constexpr const char* ASSAY_CHECK_INPUT = "assay-check-input.txt";
inline constexpr const char* ASSAY_CHECK_OUTPUT = "assay-check-output.txt";

// In the BLAST temporary folder: the query file of every primer of a run and its report, and the folder
// where quorlen-blastall keeps what the batch found, so each primer's own search is answered from it.
inline constexpr const char* BATCH_QUERY_SUFFIX = "-batch.in";
inline constexpr const char* BATCH_REPORT_SUFFIX = "-batch.out";
inline constexpr const char* SEARCH_CACHE_FOLDER = "search-cache";
// In a folder of the BLAST temporary folder: the query file and report of the search for where the primers
// bind, apart from the scoring searches and what the BLAST command keeps of them.
inline constexpr const char* PRODUCT_SEARCH_FOLDER = "sites";
inline constexpr const char* PRODUCT_QUERY_SUFFIX = "-sites.in";
inline constexpr const char* PRODUCT_REPORT_SUFFIX = "-sites.out";
// Beside a FASTA database: the index of where primers bind (a manifest, its chunk files "<manifest>.1",
// "<manifest>.2", ...) and the lock under which it is built and read.
inline constexpr const char* SITE_INDEX_SUFFIX = ".sites";
inline constexpr const char* SITE_INDEX_LOCK_SUFFIX = ".sites.lock";
// A chunk being built, before its rename into place: the database's name, this and six random characters.
inline constexpr const char* SITE_INDEX_TEMP_SUFFIX = ".sites.tmp-";
// Beside a FASTA file: its samtools-style index of every record, and the record of the FASTA file that
// index was built from (one line of formatSourceIdentity), kept apart so samtools still reads the index.
inline constexpr const char* FASTA_INDEX_SUFFIX = ".fai";
inline constexpr const char* FASTA_INDEX_SOURCE_SUFFIX = ".fai.source";
// Beside a FASTA file given as the BLAST database: the record of the FASTA file its makeblastdb index was
// built from, and the lock under which it is built.
inline constexpr const char* BLAST_DATABASE_SOURCE_SUFFIX = ".blastdb.source";
inline constexpr const char* BLAST_DATABASE_LOCK_SUFFIX = ".lock";
// Beside a BLAST report: its alignments with subject, strand and both sides' bases.
inline constexpr const char* ALIGNMENTS_SUFFIX = ".alignments";

} // namespace fileName
