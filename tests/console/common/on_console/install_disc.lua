-- A small install disc for the boot test: SYSTEM.CNF naming CORVANE.ELF, the program and INSTALL.DAT.
PLAIN_FILE  = 1
BUFFER_FILE = 2
DIRECTORY   = 3
file_list = {
  { "SYSTEM.CNF",   BUFFER_FILE, "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.10\r\nVMODE = PAL\r\n" },
  { "CORVANE.ELF",   PLAIN_FILE, "CORVANE.ELF"  },
  { "INSTALL.DAT",   PLAIN_FILE, "INSTALL.DAT"  },
}
function process(root, files)
    for i, file in ipairs(files) do
        if (file[2] == BUFFER_FILE) then
            tmpfile = Buffer()
            tmpfile:write(file[3])
            iso:createfile(root, file[1], tmpfile):setbasicsxa()
        elseif (file[2] == PLAIN_FILE) then
            iso:createfile(root, file[1], Input(file[3])):setbasicsxa()
        end
    end
end
function main()
    local root
    iso:foreword(cdutil)
    pvd = createpvd(cdutil)
    pvd.sysid = "PLAYSTATION"
    pvd.volid = "Corvane 1.0"
    pvd.volsetid = "Corvane 1.0"
    root = iso:setbasics(pvd)
    process(root, file_list)
    iso:close()
end
