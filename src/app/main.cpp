// The entry of qv, the window program.
#include "app/Application.h"

int main(int argc, char** argv) { return qv::app::RunApplication(argc, argv); }
