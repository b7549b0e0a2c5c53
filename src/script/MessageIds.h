// The numbers of the messages of the message table: line n of every lang/*.cns is message n.
// ORDER: the lines of lang/default.cns.
#pragma once

namespace qv {

enum class TMsg : int {
    Title = 1,                   // the program's title
    NewFile = 2,                 // the name of a new, unsaved file
    UnknownName = 3,             // %s: a name
    AssignToNonVariable = 4,
    IndexOutOfRange = 5,
    OperatorUndefined = 6,       // %s: the operator's display name
    NoMain = 7,
    DivisionByZero = 8,
    Arithmetic = 9,
    RangeTooLong = 10,
    DefinedTwice = 11,
    ParameterParentheses = 12,
    BodyBraces = 13,
    NoEnd = 14,
    NoCondition = 15,
    ConditionParentheses = 16,
    ElseWithoutIf = 17,
    DifferentKinds = 18,         // %s: the left operand's name
    MissingOperands = 19,
    MissingOperand = 20,
    Bracket = 21,
    UnknownFunction = 22,        // %s: the name
    RestOfLine = 23,             // %s: the rest of the line after a syntax error
    NotAVariable = 24,           // %s: the argument's name
    BuiltinFailed = 25,          // %s %s: the function's name and the argument text
    WrongArguments = 26,
    NegativeRoot = 27,
    NotSingleNumber = 28,        // from here to 59, %s is the argument text where there is one
    GroupCount = 29,
    DeletingUnknownName = 30,
    PlaneNeedsOneUnknown = 31,
    LineCoordinateUseless = 32,
    LineNeedsTwoUnknowns = 33,
    ImagesOffOrdinal = 34,
    NoPoint = 35,
    ConicsNotInOnePlane = 36,
    PointOnLineNoPerpendicular = 37,
    NotInPlane = 38,
    TooFewPoints = 39,
    NotOnConic = 40,
    LineNotInPlane = 41,
    PointsCoincide = 42,
    ZeroDirection = 43,
    NoLine = 44,
    NoVector = 45,
    CentreNotInPlane = 46,
    NoCircle = 47,
    FociOrSemiAxis = 48,
    SemiAxisAgainstFoci = 49,
    ParabolaPlane = 50,
    ParabolaNotInPlane = 51,
    FocusOnDirectrix = 52,
    NoParabola = 53,
    PointsCollinear = 54,
    PointOnLineNoPlane = 55,
    LinesCoincide = 56,
    NoPlane = 57,
    LineNotInConicPlane = 58,
    CirclesNotInView = 59,
    Footer = 60,
    OtherFailure = 61,
    ObjectFileDamaged = 62,      // %s: the file
    Version = 63,
    Variable = 64,
    SegmentPrefix = 65,
    HalfLinePrefix = 66,
    Row = 67,                    // %d %s %s %d %d: index, kind, value, line, step
    UserFunctionMarker = 68,
    UserFunction = 69,
    BuiltinFunction = 70,
    DefinedIn = 71,
    ReplaceFile = 72,            // %s: the file
    SaveChanges = 73,            // %s: the file
    Modified = 74,
    Caret = 75,                  // %d %d: line and column
    PrintJob = 76,
    Printing = 77,
    Printed = 78,
    DrawingSelection = 79,
    Drawn = 80,
    DrawingToFile = 81,
    FillsAndPictures = 82,
    Objects = 83,
    Labels = 84,
    PointSymbols = 85,
    Drawing = 86,
    RunStarting = 87,
    RunEnded = 88,
    RunStopped = 89,
    Running = 90,
    Paused = 91,
    Error = 92,
    Finished = 93,
    BorderAndTitles = 94,
    IncludeUnreadable = 95,      // %s: the file as the directive names it
    IncludeTooDeep = 96,         // %s: the file
    CallsTooDeep = 97,           // %s: the function
    InvalidOperation = 98,
    MathArgument = 99,
    CannotOpenFile = 100,        // %s %s: the file and the reason
    CannotWriteFile = 101,       // %s %s: the file and the reason
    PrintFailed = 102,           // %s: the reason
    StartFailed = 103,
    Coordinates = 104,
    InputValid = 105,
    InputInvalid = 106,
    NumberParameter = 107,
    DistanceFrom = 108,
    PictureNotLoaded = 109,      // %s: the file
    LanguageFileMissing = 110,   // %s: the file
};

// The highest message number.
inline constexpr int LastMessage = static_cast<int>(TMsg::LanguageFileMissing);

}  // namespace qv
