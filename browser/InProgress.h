#pragma once
// A flag that says an operation of the main window is under way: set for the
// scope's life, cleared on every way out.

namespace kelvadin::browser {

class InProgress {
  public:
    explicit InProgress(bool& flag) : flag_(flag) { flag_ = true; }
    ~InProgress() { flag_ = false; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

  private:
    bool& flag_;
};

}  // namespace kelvadin::browser
