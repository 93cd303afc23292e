# Sourced by scripts/test.sh. Some machines' kernels refuse 32-bit programs ("Exec format error":
# a virtual machine with IA-32 emulation off), and with them Wine's 32-bit loader, which runs the
# product, the i686 Stats.dll. QEMU's user-mode emulator runs them there instead: the kernel hands
# every 32-bit x86 program to qemu-i386-static once it is registered with binfmt_misc.
#   i386_emulation_start   when /usr/lib/wine/wine cannot start, registers the emulator (as root)
#                          and exports QEMU_RESERVED_VA; a machine that runs 32-bit programs
#                          itself is left as it is
#   i386_emulation_stop    removes the registration that i386_emulation_start made, if any
# i386_emulation_note says what was done, for the test command's summary.

i386_emulation_registered=""
i386_emulation_note=""

# The exit status of Wine's 32-bit loader asked for its version: 126 when the kernel refuses it.
i386_emulation_wine_status() {
  local status=0
  /usr/lib/wine/wine --version >/dev/null 2>&1 || status=$?
  echo "$status"
}

i386_emulation_start() {
  local entry=/proc/sys/fs/binfmt_misc/qemu-i386 qemu=/usr/bin/qemu-i386-static
  if [ "$(i386_emulation_wine_status)" -ne 126 ]; then
    # 32-bit programs start: natively, or through an emulator registered before (by an earlier
    # run or a package), which then wants the same setting.
    if [ -e "$entry" ] && head -n1 "$entry" 2>/dev/null | grep -qx enabled; then
      export QEMU_RESERVED_VA=0xfffe0000
      i386_emulation_note="32-bit programs ran under the emulator registered in $entry"
    fi
    return 0
  fi
  # Wine keeps the shared user data page at 0x7ffe0000: the emulator must reserve the guest's
  # whole 32-bit address space up front, or that fixed mapping fails and no program starts.
  export QEMU_RESERVED_VA=0xfffe0000
  if [ ! -e "$entry" ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo -n"
    if [ ! -x "$qemu" ]; then
      i386_emulation_note="$qemu is missing"
      return 0
    fi
    if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
      $sudo mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || true
    fi
    # The ELF header of a 32-bit x86 executable or shared object; F: the kernel opens the
    # emulator now, so it is found from any mount namespace later.
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    if echo ":qemu-i386:M::$magic:$mask:$qemu:F" |
        $sudo tee /proc/sys/fs/binfmt_misc/register >/dev/null 2>&1; then
      i386_emulation_registered="$entry"
    else
      i386_emulation_note="registering $qemu with binfmt_misc failed (it needs root)"
      return 0
    fi
  fi
  if [ "$(i386_emulation_wine_status)" -eq 0 ]; then
    i386_emulation_note="32-bit programs ran under $qemu (this kernel refuses them itself)"
  else
    i386_emulation_note="32-bit programs do not start even under $qemu"
  fi
}

i386_emulation_stop() {
  [ -n "$i386_emulation_registered" ] || return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo -n"
  echo -1 | $sudo tee "$i386_emulation_registered" >/dev/null 2>&1 || true
  i386_emulation_registered=""
}
