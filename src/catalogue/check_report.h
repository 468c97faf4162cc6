#pragma once
// The catalogue check's report as text: one line per problem, grouped by
// file under a heading with the file's count, then a summary line.
#include <ostream>
#include <vector>

#include "catalogue/catalogue_keys.h"
#include "catalogue/file_problems.h"

// "FILE:LINE: FIELD: WHAT -> CONSEQUENCE" (no ":LINE" for the file as a
// whole, no "FIELD: " for the whole line).
void PrintProblem(std::ostream& out, const CatalogueProblem& p);
void PrintCheckReport(std::ostream& out, const std::vector<CatalogueProblem>& problemi, const CheckCounts& conteggi);
