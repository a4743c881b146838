// The application's windows arrive with the shell; this keeps the library non-empty.
namespace wf::app {
int AppLibraryVersion() { return 1; }
}  // namespace wf::app
