#pragma once
// The texts and the resume file of the long download of every article's
// picture, which goes on from where an interrupted run stopped.
#include <string>
#include <string_view>

// "Avanzamento  42%, prego attendere ..." for line i of n (nothing when n is 0).
std::string ProgressText(long long i, long long n);
// "Download per CODE, 37 su 120 in corso..." (the code as read).
std::string ArticleDownloadText(std::string_view codice, long long i, long long totale);
// The resume file's one line: the line number right-aligned in 10.
std::string ResumePointLine(long long n);
// The line number in a resume file's first line; 0 when it holds none.
long long ResumePointFromLine(std::string_view riga);
