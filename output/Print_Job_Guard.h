#pragma once
// Marks a print job as running for as long as it lives, also when the job ends on an
// error. Meanwhile the main window's commands do nothing and its controls take no input,
// so nothing starts another run, replaces the pages in use or changes the printer under
// the job; the progress window stays live for its abort.
class Print_Job_Guard {
public:
    Print_Job_Guard();
    ~Print_Job_Guard();
    Print_Job_Guard(const Print_Job_Guard&) = delete;
    Print_Job_Guard& operator=(const Print_Job_Guard&) = delete;

private:
    int previousRunning_ = 0;
    bool disabledMain_ = false;
};
