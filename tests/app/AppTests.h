// The test classes of the window, each run by AppTests.cpp.
#pragma once

namespace qv::app::test {

int RunFileCommandsTests(int argc, char** argv);
int RunRunControlsTests(int argc, char** argv);
int RunInspectorTests(int argc, char** argv);
int RunWindowTests(int argc, char** argv);
int RunSheetOutputTests(int argc, char** argv);
int RunHelpTests(int argc, char** argv);

}  // namespace qv::app::test
