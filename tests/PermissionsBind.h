// Folder permissions that bind the superuser too, for tests of writes a
// read-only folder must refuse: while a KeldPermissionsBind lives, the two
// capabilities that pass over file permissions leave the thread's effective
// set, and they come back at its end. Another user is bound already.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class KeldPermissionsBind
{
public:
    KeldPermissionsBind()
    {
        if (geteuid() != 0) {
            bound = true;
            return;
        }
        if (syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            lowered[i] = saved[i];
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        bound = syscall(SYS_capset, &header, lowered) == 0;
        restore = bound;
    }
    ~KeldPermissionsBind()
    {
        if (restore)
            syscall(SYS_capset, &header, saved);
    }
    KeldPermissionsBind(const KeldPermissionsBind &) = delete;
    KeldPermissionsBind &operator=(const KeldPermissionsBind &) = delete;
    // False when the superuser's capabilities could not be lowered: the
    // test cannot make a folder refuse it.
    bool Bound() const { return bound; }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[_LINUX_CAPABILITY_U32S_3] = {};
    bool bound = false;
    bool restore = false;
};
