// The line reader shared by the model and animation files: comment and blank lines are
// skipped, and each data line yields one integer, flag, float or vector from its start.
// Over-long lines are reported rather than split, so a damaged file cannot shift its data.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include "common/Vec3.h"

class DataLineReader {
public:
    enum Status { Ok, EndOfFile, LineTooLong };

    // Reads the text of a whole file.
    explicit DataLineReader(std::string text) : text(std::move(text)) {}

    // Next line that is neither empty nor starts with '#'; the line end is not part of it.
    // A line of 256 characters or more stops the reader with LineTooLong.
    Status ReadDataLine(std::string& line);

    // The same, converted; false at the end of the file or on an over-long line.
    bool ReadInt(int& value);
    bool ReadFlag(bool& value);
    bool ReadFloat(float& value);
    bool ReadVector(Vec3& value);

    Status LastStatus() const { return status; }
    // The number of the first line (counting every line of the file from 1) that was read
    // as a number but starts with none, so read as 0; 0 while there is none. Such a line is
    // damage: the files are written by a tool.
    int FirstLineWithoutNumber() const { return firstWithoutNumber; }

private:
    // A value line just read: notes it when it starts with no number.
    void CheckNumber(const std::string& line);

    std::string text;
    size_t at = 0;
    Status status = Ok;
    int lineNumber = 0;
    int firstWithoutNumber = 0;
};

// The integer at the start of the text (blanks, optional sign, digits); 0 when none.
int ParseIntLine(const char* text);
// The decimal number at the start of the text (optional sign, fraction and exponent); 0 when none.
float ParseFloatLine(const char* text);
// Cuts the line at every single space: piece 0 goes to x, piece 1 to y, every later piece to z.
// A component that gets no piece keeps its value; an empty piece counts as 0.
void ParseVectorLine(const std::string& line, Vec3& value);
