// How strongly the 3' end of one primer pairs with another, by Primer3's own thermodynamic alignment
// (its ntthal program, END1 alignments: the first primer's 3' end anchored), many pairs a process.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DimerQuery {
    std::string primer;  // whose 3' end is anchored
    std::string partner; // the strand it pairs with
};

// ntthal's interactive input: one "PRIMER,PARTNER" line a query, in capitals.
std::string ntthalInput(const std::vector<DimerQuery>& queries);

// Reads ntthal's answers to the queries, in their order: each structure's ΔG in kcal/mol, nothing where
// ntthal found no structure (it then writes nothing for the query). Each answer is matched to its query
// by the sequences its alignment shows. False with error when the text does not answer these queries.
[[nodiscard]] bool parseNtthalAnswers(const std::string& text, const std::vector<DimerQuery>& queries,
                                      std::vector<std::optional<double>>& deltaG, std::string& error);

// Runs the queries through the ntthal command (a setting's text: the program, perhaps with options of its
// own such as "-dv 1.5"), split over at most jobs processes at once; answers as above. False with error
// naming the command and what went wrong.
[[nodiscard]] bool checkDimers(const std::string& command, const std::vector<DimerQuery>& queries, int jobs,
                               const std::string& tempFolder, std::vector<std::optional<double>>& deltaG,
                               std::string& error);
