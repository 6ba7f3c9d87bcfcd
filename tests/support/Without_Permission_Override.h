#pragma once
// Makes file permissions bind the calling thread while it lives, also when the tests run as
// the super-user: the capabilities that override read and search permissions are taken out
// of the thread's effective set and put back when the object goes. A test that needs an
// unreadable file uses it instead of skipping under root.
#include <initializer_list>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class Without_Permission_Override {
public:
    Without_Permission_Override()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        ok_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~Without_Permission_Override()
    {
        if (ok_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    Without_Permission_Override(const Without_Permission_Override&) = delete;
    Without_Permission_Override& operator=(const Without_Permission_Override&) = delete;

    // False when the capabilities could not be lowered.
    bool Ok() const { return ok_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false;
};
